# Pennory: one entry point for building, running and testing everything.
#   make run    install what is missing, build, start the notes server (+ shell)
#   make test   install what is missing, lint, build, run every test suite
#   make build  build everything into build/bin without running it
#   make lint   clang-format check, ESLint, Prettier check, TypeScript

# Build settings; any of them can be overridden: make run SERVICE_URL=...
include config/build.env
SETTINGS := $(shell sed -n 's/^\([A-Z_][A-Z0-9_]*\)=.*/\1/p' config/build.env)
export $(SETTINGS)

BUILD_DIR ?= build
# The UI build, relative to this folder or absolute; the shell packs it, the
# run and test scripts serve it.
WEB_DIST ?= web/dist
override WEB_DIST := $(abspath $(WEB_DIST))
export BUILD_DIR WEB_DIST
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
CMAKE_SETTINGS := $(foreach s,$(SETTINGS),-D$(s)="$($(s))")

.PHONY: all deps deps-test web native build run test test-cpp test-web test-e2e lint format clean bench

all: build

deps:
	@scripts/install-deps.sh

deps-test:
	@scripts/install-deps.sh --test

web:
	cd web && npx vite build --logLevel warn --outDir "$(WEB_DIST)"

native:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DWEB_DIST="$(WEB_DIST)" $(CMAKE_SETTINGS) >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS) -- --no-print-directory

build: deps web native

run: build
	@scripts/run.sh

lint: deps
	@scripts/lint.sh

format:
	@scripts/lint.sh --fix

test: deps-test
	@scripts/lint.sh
	@$(MAKE) --no-print-directory web native
	@scripts/test.sh

bench: build
	@scripts/bench.sh

clean:
	rm -rf "$(BUILD_DIR)" "$(WEB_DIST)"

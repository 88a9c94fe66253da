# Reads config/build.env into CMake variables; -DNAME=value on the command
# line (make passes its overrides that way) wins over the file.
file(STRINGS ${CMAKE_SOURCE_DIR}/config/build.env _settings_lines REGEX "^[A-Z_][A-Z0-9_]*=")
set(BUILD_SETTING_NAMES "")
foreach(_line IN LISTS _settings_lines)
  string(FIND "${_line}" "=" _eq)
  string(SUBSTRING "${_line}" 0 ${_eq} _name)
  math(EXPR _start "${_eq} + 1")
  string(SUBSTRING "${_line}" ${_start} -1 _value)
  if(NOT DEFINED ${_name})
    set(${_name} "${_value}")
  endif()
  list(APPEND BUILD_SETTING_NAMES ${_name})
endforeach()

# Generates a header with every setting as a constexpr string_view in
# namespace build_settings, e.g. build_settings::APP_VERSION.
set(_hdr "// Generated from config/build.env; do not edit.\n#pragma once\n#include <string_view>\nnamespace build_settings {\n")
foreach(_name IN LISTS BUILD_SETTING_NAMES)
  string(REPLACE "\\" "\\\\" _v "${${_name}}")
  string(REPLACE "\"" "\\\"" _v "${_v}")
  string(APPEND _hdr "inline constexpr std::string_view ${_name} = \"${_v}\";\n")
endforeach()
string(APPEND _hdr "}  // namespace build_settings\n")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/build_settings.h CONTENT "${_hdr}")
set(BUILD_SETTINGS_INCLUDE_DIR ${CMAKE_BINARY_DIR}/generated)

// notes-server: the development notes server.
//   notes-server serve [options]        serve the API (and the built UI)
//   notes-server user add [options]     create an account (password on stdin)
#include <iostream>
#include <string>

#include "cli/serve_command.h"
#include "cli/user_add_command.h"
#include "core/crypto.h"

int main(int argc, char** argv) {
  if (!notes::initCrypto()) {
    std::cerr << "notes-server: libsodium failed to initialise\n";
    return 1;
  }
  const std::string cmd = argc > 1 ? argv[1] : "";
  if (cmd == "serve") return notes::runServe(argc - 2, argv + 2);
  if (cmd == "user" && argc > 2 && std::string(argv[2]) == "add") {
    return notes::runUserAdd(argc - 3, argv + 3);
  }
  std::cerr << "usage: notes-server serve [options]\n"
               "       notes-server user add --data DIR --email E [--name N] [--admin]"
               "  (password on standard input)\n";
  return 2;
}

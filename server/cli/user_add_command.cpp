/*
 * Creates an account from the command line. The arguments, the e-mail and the password from
 * standard input are checked in that order, and only then is the data folder opened and the user
 * inserted. Bad input therefore exits with 2 before any folder or database is touched, while a
 * failure after that exits with 1.
 */
#include "cli/user_add_command.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <iterator>
#include <string>

#include "auth/accounts.h"
#include "cli/data_dir.h"
#include "core/crypto.h"
#include "core/text.h"

namespace notes {

int runUserAdd(int argc, char** argv) {
  std::string dataDir, email, name;
  bool admin = false;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--admin") {
      admin = true;
    } else if ((arg == "--data" || arg == "--email" || arg == "--name") && i + 1 < argc) {
      (arg == "--data" ? dataDir : arg == "--email" ? email : name) = argv[++i];
    } else {
      // Also reached when --data, --email or --name is the last argument, because no value follows
      // it.
      std::cerr << "notes-server user add: unexpected " << arg << "\n"
                << "usage: notes-server user add --data DIR --email E [--name N] [--admin]\n";
      return 2;
    }
  }
  if (dataDir.empty()) dataDir = defaultDataDir();
  email = normalizeEmail(email);
  if (auto st = checkEmail(email); !st) {
    std::cerr << "notes-server user add: " << st.error().message << "\n";
    return 2;
  }
  std::string password;
  if (isatty(STDIN_FILENO)) {
    // A person at a terminal types one line, not echoed.
    std::cerr << "Password for " << email << ": " << std::flush;
    termios saved{};
    // The echo setting is changed, and later restored, only if the current settings could be read;
    // otherwise the zeroed struct would be written to the terminal.
    const bool quiet = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (quiet) {
      termios noEcho = saved;
      noEcho.c_lflag &= ~static_cast<tcflag_t>(ECHO);
      // TCSAFLUSH also discards unread input, so keys typed before the prompt do not become part
      // of the password.
      tcsetattr(STDIN_FILENO, TCSAFLUSH, &noEcho);
    }
    std::getline(std::cin, password);
    if (quiet) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::cerr << "\n";
  } else {
    // From a pipe the whole input is the password, without its final line break.
    password.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  }
  // Removes every trailing CR and LF, so "abc\r\n" becomes "abc" and a password cannot end in a
  // line break.
  while (!password.empty() && (password.back() == '\n' || password.back() == '\r')) {
    password.pop_back();
  }
  if (auto st = checkPassword(password); !st) {
    std::cerr << "notes-server user add: " << st.error().message << "\n";
    return 2;
  }
  auto db = openDataDir(dataDir);
  if (!db) {
    std::cerr << "notes-server user add: " << db.error().message << "\n";
    return 1;
  }
  NewUser user{email, trim(name), hashPassword(password), admin ? "admin" : "member", true};
  auto id = createUser(**db, user);
  if (!id) {
    std::cerr << "notes-server user add: " << id.error().message << "\n";
    return 1;
  }
  std::cout << "created " << (admin ? "administrator " : "user ") << email << "\n";
  return 0;
}

}  // namespace notes

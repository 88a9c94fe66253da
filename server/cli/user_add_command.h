#pragma once

namespace notes {

// notes-server user add --data DIR --email E [--name N] [--admin]
// The password is read from standard input, never from the command line.
int runUserAdd(int argc, char** argv);

}  // namespace notes

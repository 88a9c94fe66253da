#pragma once

namespace notes {

// notes-server serve [--data DIR] [--listen HOST:PORT] [--web DIR] [--public-url URL]
//   [--mail-dir DIR] [--registration open|invite|closed] [--verify-ttl S]
//   [--reset-ttl S] [--session-ttl S] [extra options of routes.cpp]
int runServe(int argc, char** argv);

}  // namespace notes

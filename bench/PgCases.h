#pragma once

namespace vx::bench {

// The table suite on a PostgreSQL server (--backend postgresql): the cursor and write cases
// through the engine on its PostgreSQL store, each against a raw twin of prepared libpq
// statements doing the same queries. The server comes from libpq's environment; the run works
// in a database of its own, dropped at the end.
bool parseBackend(int argc, char** argv);  // true when the run is on PostgreSQL
bool onPostgres();
void registerPgCases();
void preparePg();

}  // namespace vx::bench

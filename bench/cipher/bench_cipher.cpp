// Encrypted versus plain SQLite: 10,000 inserts in one transaction, then a full read
// back from a freshly opened connection (so every page is read from the file).
// Usage: bench_cipher [directory]   (default: the system's temporary directory)

#include "cipher.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Rows per round, and the number of rounds whose median is reported.
const int kRows = 10000;
const int kRounds = 5;
const char kPassword[] = "abcdefg";

// Milliseconds for one round's two phases; rounds are ranked by their sum.
struct Timing {
    double insertMs = 0;
    double readMs = 0;
    double total() const { return insertMs + readMs; }
};

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// SQLITE_DONE and SQLITE_ROW count as success for step results. Without a connection, the message
// comes from the result code alone.
bool check(int rc, sqlite3 *db, const char *what)
{
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW)
        return true;
    std::fprintf(stderr, "%s: %s\n", what, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return false;
}

sqlite3 *openDb(const std::string &path, bool encrypted)
{
    sqlite3 *db = nullptr;
    // The encrypted database goes through the "cipher" VFS that main registers, and the plain one
    // through SQLite's standard "unix" VFS.
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   encrypted ? "cipher" : "unix");
    if (!check(rc, db, "open"))
        return nullptr;
    // The key is set straight after opening, before any statement touches the file.
    if (encrypted && !check(sqlite3_key(db, kPassword, int(std::strlen(kPassword))), db, "key"))
        return nullptr;
    return db;
}

bool run(const std::string &path, bool encrypted, Timing &timing)
{
    // Removing the file and its rollback journal makes every round start from an empty database.
    for (const char *suffix : { "", "-journal" })
        unlink((path + suffix).c_str());

    sqlite3 *db = openDb(path, encrypted);
    if (!db)
        return false;
    // The insert time covers creating the table, every insert and the commit.
    auto start = std::chrono::steady_clock::now();
    bool ok = check(sqlite3_exec(db, "CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT, value REAL, note TEXT);"
                                     "BEGIN;", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt *insert = nullptr;
    ok = ok && check(sqlite3_prepare_v2(db, "INSERT INTO t(name, value, note) VALUES (?, ?, ?)", -1, &insert, nullptr),
                     db, "prepare");
    char name[64];
    for (int i = 0; ok && i < kRows; ++i) {
        std::snprintf(name, sizeof name, "sample-%06d", i);
        // SQLITE_TRANSIENT makes SQLite copy the name, because the buffer is rewritten for the
        // next row. The constant note is bound without a copy.
        sqlite3_bind_text(insert, 1, name, -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 2, i * 0.25);
        sqlite3_bind_text(insert, 3, "FAM positive, HEX negative, Ct 27.31", -1, SQLITE_STATIC);
        ok = check(sqlite3_step(insert), db, "insert");
        // Resetting lets the one prepared statement be stepped again for the next row. The loop
        // stops at the first failed insert.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    ok = ok && check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    timing.insertMs = msSince(start);
    sqlite3_close(db);
    if (!ok)
        return false;

    // A new connection is used for the read, so its pages come from the file rather than from the
    // writer's cache.
    db = openDb(path, encrypted);
    if (!db)
        return false;
    start = std::chrono::steady_clock::now();
    sqlite3_stmt *select = nullptr;
    ok = check(sqlite3_prepare_v2(db, "SELECT id, name, value, note FROM t", -1, &select, nullptr), db, "select");
    int rows = 0;
    double sum = 0;
    while (ok && sqlite3_step(select) == SQLITE_ROW) {
        // Adding each row's value and text lengths makes every column actually be read. A zero sum
        // or a short row count fails the round.
        sum += sqlite3_column_double(select, 2) + sqlite3_column_bytes(select, 1) + sqlite3_column_bytes(select, 3);
        ++rows;
    }
    sqlite3_finalize(select);
    timing.readMs = msSince(start);
    sqlite3_close(db);
    if (rows != kRows || sum <= 0) {
        std::fprintf(stderr, "read back %d rows\n", rows);
        return false;
    }
    return true;
}

// The median is by total time: of five rounds, the third fastest. The insert and read figures both
// come from that one round.
Timing median(std::vector<Timing> runs)
{
    std::sort(runs.begin(), runs.end(), [](const Timing &a, const Timing &b) { return a.total() < b.total(); });
    return runs[runs.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    const char *tmp = std::getenv("TMPDIR");
    // The directory is the argument, else TMPDIR if it is set and non-empty, else /tmp.
    const std::string dir = argc > 1 ? argv[1] : (tmp && *tmp ? tmp : "/tmp");
    if (cipher_vfs_register(0) != SQLITE_OK) {
        std::fprintf(stderr, "cannot register the codec\n");
        return 1;
    }
    const std::string plainPath = dir + "/bench_cipher_plain.db";
    const std::string encryptedPath = dir + "/bench_cipher_encrypted.db";

    std::vector<Timing> plain, encrypted;
    for (int round = 0; round < kRounds; ++round) {
        Timing p, e;
        // Plain and encrypted runs alternate within each round. A failure ends the program with
        // status 1 and leaves the files in place.
        if (!run(plainPath, false, p) || !run(encryptedPath, true, e))
            return 1;
        plain.push_back(p);
        encrypted.push_back(e);
    }
    for (const std::string &path : { plainPath, encryptedPath })
        unlink(path.c_str());

    const Timing p = median(plain);
    const Timing e = median(encrypted);
    std::printf("%d inserts in one transaction + full read back, median of %d rounds, in %s\n", kRows, kRounds,
                dir.c_str());
    std::printf("plain:     insert %8.2f ms  read %8.2f ms  total %8.2f ms\n", p.insertMs, p.readMs, p.total());
    std::printf("encrypted: insert %8.2f ms  read %8.2f ms  total %8.2f ms\n", e.insertMs, e.readMs, e.total());
    // The ratio is of the two median totals.
    std::printf("ratio encrypted/plain: %.3f (target <= 1.3)\n", e.total() / p.total());
    return 0;
}

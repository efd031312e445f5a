/* A plain C user of the codec: register, open, key, query. Prints the rows of t;
 * exits with the SQLite code of the first failure. */
#include "cipher.h"

#include <stdio.h>
#include <string.h>

static int printRow(void *unused, int n, char **values, char **names)
{
    (void)unused;
    (void)names;
    for (int i = 0; i < n; ++i)
        printf("%s%s", values[i] ? values[i] : "NULL", i + 1 < n ? "|" : "\n");
    return 0;
}

int main(int argc, char **argv)
{
    sqlite3 *db = NULL;
    int rc;
    if (argc != 3)
        return 2;
    rc = cipher_vfs_register(1);
    if (rc == SQLITE_OK)
        rc = sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, NULL);
    if (rc == SQLITE_OK)
        rc = sqlite3_key(db, argv[2], (int)strlen(argv[2]));
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT a, b FROM t ORDER BY a", printRow, NULL, NULL);
    sqlite3_close(db);
    return rc;
}

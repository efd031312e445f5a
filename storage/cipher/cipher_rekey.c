/* Re-encryption by copy: the backup API copies the database into a sibling file
 * under the new key, the copy is synced and renamed over the original, and the
 * connection's file is reopened. A crash leaves either the old file or the new
 * one, each complete under exactly one key. */

#define _POSIX_C_SOURCE 200809L

#include "cipher_vfs.h"

#include <errno.h>
#include <fcntl.h>
#include <libgen.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum { REKEY_BUSY_TIMEOUT_MS = 5000 };

static const char kCopySuffix[] = "-rekey";

/* Builds the message for pzErr, with the connection's own error text when a connection is given,
   and passes rc through so callers can return it directly. */
static int fail(char **pzErr, int rc, const char *what, sqlite3 *db)
{
    if (db)
        *pzErr = sqlite3_mprintf("re-encryption failed: %s: %s", what, sqlite3_errmsg(db));
    else
        *pzErr = sqlite3_mprintf("re-encryption failed: %s", what);
    return rc;
}

static int syncPath(const char *path, int directory)
{
    /* O_DIRECTORY is added for directories so that the parent of a renamed file can be synced. */
    int fd = open(path, (directory ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    int rc = fsync(fd);
    close(fd);
    return rc;
}

static int syncParentDirectory(const char *path)
{
    /* dirname may modify its argument, so it works on a copy of the path. */
    char *copy = sqlite3_mprintf("%s", path);
    if (!copy)
        return -1;
    int rc = syncPath(dirname(copy), 1);
    sqlite3_free(copy);
    return rc;
}

/* The copy replaces the original, so it keeps the original's permissions. */
static void keepMode(const char *path, const char *copyPath)
{
    struct stat st;
    if (stat(path, &st) == 0)
        chmod(copyPath, st.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO));
}

static void removeCopy(const char *copyPath)
{
    /* Removes the copy together with any journal left beside it. */
    char *journal = sqlite3_mprintf("%s-journal", copyPath);
    unlink(copyPath);
    if (journal)
        unlink(journal);
    sqlite3_free(journal);
}

static int openKeyed(const char *path, int flags, const unsigned char *key, sqlite3 **db)
{
    /* On failure the handle may still be set, and callers close it in every case. */
    int rc = sqlite3_open_v2(path, db, flags, CIPHER_VFS_NAME);
    if (rc != SQLITE_OK)
        return rc;
    CipherFile *file = cipher_db_file(*db, "main");
    if (!file)
        return SQLITE_ERROR;
    return cipher_file_set_key(file, key);
}

/* Copies the source database into copyPath under newKey; the source stays in a read
 * transaction (so nobody commits to it) until the caller closes it. */
static int writeCopy(sqlite3 *source, const char *copyPath, const unsigned char *newKey, char **pzErr)
{
    sqlite3 *target = NULL;
    /* The SELECT opens the read transaction that BEGIN only declares, holding the source still
       while it is copied. */
    int rc = sqlite3_exec(source, "BEGIN; SELECT count(*) FROM sqlite_master;", NULL, NULL, NULL);
    if (rc != SQLITE_OK)
        return fail(pzErr, rc, "reading the database", source);

    rc = openKeyed(copyPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, newKey, &target);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(target, "PRAGMA journal_mode=OFF;", NULL, NULL, NULL);
    if (rc != SQLITE_OK) {
        rc = fail(pzErr, rc, "creating the copy", target);
        sqlite3_close(target);
        return rc;
    }

    sqlite3_backup *backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup) {
        rc = fail(pzErr, sqlite3_errcode(target), "copying", target);
        sqlite3_close(target);
        return rc;
    }
    /* A step count of -1 copies every page in one call. */
    rc = sqlite3_backup_step(backup, -1);
    int finishRc = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE || finishRc != SQLITE_OK) {
        /* Reports the step's code unless the step finished and only the finish failed. */
        rc = fail(pzErr, rc == SQLITE_DONE ? finishRc : rc, "copying", target);
        sqlite3_close(target);
        return rc;
    }
    rc = sqlite3_close(target);
    if (rc != SQLITE_OK)
        return fail(pzErr, rc, "closing the copy", NULL);
    /* The copy is synced before the rename, so the renamed file is complete on disk. */
    if (syncPath(copyPath, 0) != 0)
        return fail(pzErr, SQLITE_IOERR_FSYNC, "syncing the copy", NULL);
    return SQLITE_OK;
}

int cipher_file_rekey(CipherFile *file, const unsigned char *newKey, char **pzErr)
{
    unsigned char oldKey[CIPHER_KEY_BYTES];
    const unsigned char *currentKey = cipher_file_key(file);
    sqlite3_int64 size = 0;
    int rc;

    *pzErr = NULL;
    /* With no key on either side, or the same key on both, there is nothing to do. */
    if ((!currentKey && !newKey) || (currentKey && newKey && memcmp(currentKey, newKey, CIPHER_KEY_BYTES) == 0))
        return SQLITE_OK;
    if (cipher_file_is_locked(file))
        return fail(pzErr, SQLITE_BUSY, "a transaction or statement is active", NULL);
    rc = cipher_file_size(file, &size);
    if (rc != SQLITE_OK)
        return fail(pzErr, rc, "reading the file size", NULL);
    /* An empty file holds no pages yet, so setting the key is enough. */
    if (size == 0)
        return cipher_file_set_key(file, newKey); /* nothing written yet */
    /* A file whose current key failed to decrypt it cannot be copied. */
    if (cipher_file_key_is_bad(file)) {
        *pzErr = sqlite3_mprintf("file is not a database");
        return SQLITE_NOTADB;
    }
    if (currentKey)
        memcpy(oldKey, currentKey, sizeof oldKey);

    const char *path = cipher_file_name(file);
    char *copyPath = sqlite3_mprintf("%s%s", path, kCopySuffix);
    if (!copyPath)
        return SQLITE_NOMEM;
    /* Clears anything left at the copy path by an earlier failed run. */
    removeCopy(copyPath);

    sqlite3 *source = NULL;
    rc = openKeyed(path, SQLITE_OPEN_READWRITE, currentKey ? oldKey : NULL, &source);
    if (rc != SQLITE_OK) {
        rc = fail(pzErr, rc, "opening the database", source);
    } else {
        /* Waits up to REKEY_BUSY_TIMEOUT_MS for other connections to release their locks before
           the copy's read begins. */
        sqlite3_busy_timeout(source, REKEY_BUSY_TIMEOUT_MS);
        rc = writeCopy(source, copyPath, newKey, pzErr);
        if (rc == SQLITE_OK)
            keepMode(path, copyPath);
        /* rename replaces the original in one step; the connection's open descriptor still refers
           to the old file until it is reopened. */
        if (rc == SQLITE_OK && rename(copyPath, path) != 0)
            rc = fail(pzErr, SQLITE_IOERR, "replacing the database", NULL);
        /* Syncing the directory makes the rename itself durable. */
        if (rc == SQLITE_OK && syncParentDirectory(path) != 0)
            rc = fail(pzErr, SQLITE_IOERR_DIR_FSYNC, "syncing the directory", NULL);
    }
    /* Closed only after the rename, so nobody can commit to the old file between the copy and its
       replacement. */
    sqlite3_close(source); /* ends the read transaction */
    if (rc != SQLITE_OK)
        removeCopy(copyPath);
    sqlite3_free(copyPath);
    cipher_cleanse(oldKey, sizeof oldKey);
    if (rc != SQLITE_OK)
        return rc;

    /* Reopens the connection's file so it reads the renamed copy, and only then switches it to the
       new key. */
    rc = cipher_file_reopen(file);
    if (rc != SQLITE_OK)
        return fail(pzErr, rc, "the database was re-encrypted but could not be reopened", NULL);
    cipher_file_adopt_key(file, newKey);
    return SQLITE_OK;
}

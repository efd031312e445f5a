#ifndef CIPHER_VFS_H
#define CIPHER_VFS_H

/* Internals shared by the VFS and the key functions. */

#include "cipher_codec.h"

#include <sqlite3.h>

#ifdef __cplusplus
extern "C" {
#endif

#define CIPHER_VFS_NAME "cipher"

typedef struct CipherFile CipherFile;

/* The codec's file object behind a main database opened through the VFS, or NULL. */
CipherFile *cipher_main_file(sqlite3_file *file);

/* The codec's main-database file of schema zDb ("main" when NULL) of db, or NULL. */
CipherFile *cipher_db_file(sqlite3 *db, const char *zDb);

/* Sets (key != NULL) or clears the derived key. Refused while the file is locked
 * (a transaction or statement is open) unless the key does not change. */
int cipher_file_set_key(CipherFile *file, const unsigned char *key);

/* Re-encrypts the file under newKey (NULL = plain): a copy through the backup API
 * into a sibling file, synced and renamed over the original, then reopened.
 * *pzErr receives an sqlite3_malloc'ed message on failure. */
int cipher_file_rekey(CipherFile *file, const unsigned char *newKey, char **pzErr);

/* Applies a password (bytes, n <= 0 = none) as derived key; helpers for the API and pragmas. */
int cipher_file_set_password(CipherFile *file, const void *password, int n);
int cipher_file_rekey_password(CipherFile *file, const void *password, int n, char **pzErr);

/* Used by the re-encryption: the raw key, the real file and its replacement. */
const unsigned char *cipher_file_key(const CipherFile *file);
const char *cipher_file_name(const CipherFile *file);
int cipher_file_is_locked(const CipherFile *file);
int cipher_file_size(CipherFile *file, sqlite3_int64 *size);
int cipher_file_key_is_bad(CipherFile *file);
int cipher_file_reopen(CipherFile *file);
void cipher_file_adopt_key(CipherFile *file, const unsigned char *key);

#ifdef __cplusplus
}
#endif

#endif

/* A VFS shim over the platform VFS that encrypts database pages and the page images
 * of rollback journals. Temporary files live in memory so no plaintext page reaches
 * the disk; mmap and WAL stay off because the io methods are version 1. */

#include "cipher.h"
#include "cipher_vfs.h"

#include <pthread.h>
#include <stdlib.h>
#include <string.h>

/* Chooses the path cipherRead and cipherWrite take: KIND_MAIN encrypts whole pages, KIND_JOURNAL
   encrypts only page images, and KIND_OTHER passes bytes through unchanged. */
enum FileKind { KIND_MAIN, KIND_JOURNAL, KIND_OTHER };

/* checkKey moves a keyed file out of KEY_UNCHECKED. KEY_GOOD fixes pageSize, KEY_BAD turns reads
   into zeros and writes into errors, and KEY_EMPTY lets the first write choose the page size.
   cipher_file_adopt_key and a truncate to zero move the file back. */
enum KeyState {
    KEY_UNCHECKED,
    KEY_GOOD,
    KEY_BAD,
    KEY_EMPTY /* file of size 0: any key is right until the first page is written */
};

/* Where in a journal record the last access ended: after a 4-byte field that may be a page number
   (JOURNAL_PGNO), after an image (JOURNAL_IMAGE), or anywhere else (JOURNAL_IDLE). */
enum JournalState { JOURNAL_IDLE, JOURNAL_PGNO, JOURNAL_IMAGE };

enum {
    JOURNAL_FIELD_BYTES = 4,
    MAGIC_BYTES = 16
};

/* Fifteen characters plus the terminating NUL fill the 16 bytes that journalMayBeUsed compares
   with the start of an unkeyed main file. */
static const char kPlainMagic[MAGIC_BYTES] = "SQLite format 3";

/* base must stay first so that the sqlite3_file pointer SQLite passes can be cast to CipherFile.
   real is the separately allocated platform file that all I/O ends at. The fields under "main
   database" are used only for KIND_MAIN and those under "rollback journal" only for KIND_JOURNAL,
   while scratch serves both kinds. */
struct CipherFile {
    sqlite3_file base;
    sqlite3_file *real;
    int kind;
    /* Kept so that cipher_file_reopen can open the replacement file with the same flags. */
    int openFlags;
    /* Stored as SQLite passed it, not copied. */
    const char *zName;

    /* main database */
    const char *zJournal;
    /* Matched by pointer only in mainOfWal. */
    const char *zWal;
    /* Set by SQLITE_FCNTL_PDB. While it is NULL, inheritKey does nothing. */
    sqlite3 *db;
    /* Registration order taken from g_seq; a lower value means the file was opened earlier. */
    unsigned long seq;
    /* When this is 0, main-file reads and writes go straight to the real file. */
    int hasKey;
    /* Set by every cipher_file_set_key call, even one that changes nothing or is refused; once
       set, inheritKey leaves the key alone. */
    int keyExplicit;
    unsigned char key[CIPHER_KEY_BYTES];
    int keyState;
    /* Zero until checkKey learns it from page 1 or the first write to an empty file sets it. */
    int pageSize;
    /* The last level the real xLock or xUnlock accepted; a key change is refused unless it is
       SQLITE_LOCK_NONE. */
    int lockLevel;
    /* Grow-only buffer that holds ciphertext on writes and one decrypted page on partial reads; it
       is cleansed when freed. */
    unsigned char *scratch;
    int scratchSize;
    CipherFile *next;

    /* rollback journal */
    CipherFile *mainFile;
    int journalState;
    sqlite3_int64 journalOffset;
    /* Parsed from the last 4-byte field. It is the page number used to encrypt or decrypt the
       image that follows. */
    unsigned journalPgno;
};

/* In-memory temporary file. size is the logical length and capacity the allocated bytes, with size
   <= capacity. base comes first for the same cast as in CipherFile. */
typedef struct MemFile {
    sqlite3_file base;
    unsigned char *data;
    sqlite3_int64 size;
    sqlite3_int64 capacity;
} MemFile;

/* A copy of the platform VFS with xOpen and xAccess replaced; every other VFS method stays the
   platform's. */
static sqlite3_vfs g_vfs;
/* NULL until cipher_vfs_register succeeds. Every real file is opened through this VFS. */
static sqlite3_vfs *g_base;
/* Guards g_mains, g_seq and the registration of g_vfs. */
static pthread_mutex_t g_lock = PTHREAD_MUTEX_INITIALIZER;
/* Singly linked list of the open main databases, newest first because registerMain pushes at the
   head. */
static CipherFile *g_mains;
static unsigned long g_seq;

/* Declared ahead because cipher_main_file recognises this codec's files by comparing pMethods with
   the address of g_cipherMethods. */
static const sqlite3_io_methods g_cipherMethods;
static const sqlite3_io_methods g_memMethods;

/* ---- registry of open main databases ---- */

static void registerMain(CipherFile *p)
{
    pthread_mutex_lock(&g_lock);
    /* Pre-increment, so the first registered file gets 1 and seq values strictly increase. */
    p->seq = ++g_seq;
    p->next = g_mains;
    g_mains = p;
    pthread_mutex_unlock(&g_lock);
}

static void unregisterMain(CipherFile *p)
{
    pthread_mutex_lock(&g_lock);
    /* Walking with a pointer to the link unlinks p wherever it sits, head included; a p that is
       not in the list is ignored. */
    for (CipherFile **pp = &g_mains; *pp; pp = &(*pp)->next) {
        if (*pp == p) {
            *pp = p->next;
            break;
        }
    }
    pthread_mutex_unlock(&g_lock);
}

/* SQLite hands the journal and WAL names over as pointers into the main file's name
 * block, so a pointer comparison identifies the owner exactly. */
static CipherFile *mainOfJournal(const char *zName)
{
    /* Returns NULL for a NULL name or when nothing matches. found ends both loops, so the name
       pass runs only when the pointer pass failed. */
    CipherFile *found = NULL;
    if (!zName)
        return NULL;
    pthread_mutex_lock(&g_lock);
    for (CipherFile *p = g_mains; p && !found; p = p->next) {
        if (p->zJournal == zName)
            found = p;
    }
    /* By name as a fallback: a journal must never be written in the clear because
     * its owner was not recognised. */
    for (CipherFile *p = g_mains; p && !found; p = p->next) {
        if (p->zJournal && strcmp(p->zJournal, zName) == 0)
            found = p;
    }
    pthread_mutex_unlock(&g_lock);
    return found;
}

static CipherFile *mainOfWal(const char *zName)
{
    CipherFile *found = NULL;
    if (!zName)
        return NULL;
    pthread_mutex_lock(&g_lock);
    for (CipherFile *p = g_mains; p && !found; p = p->next) {
        /* Matches by pointer only, with no name fallback. */
        if (p->zWal == zName)
            found = p;
    }
    pthread_mutex_unlock(&g_lock);
    return found;
}

/* The first database a connection opened is its main one; attached files inherit
 * its key so that they never come out plain beside an encrypted main file. */
static void inheritKey(CipherFile *p)
{
    CipherFile *owner = NULL;
    if (p->keyExplicit || !p->db)
        return;
    pthread_mutex_lock(&g_lock);
    for (CipherFile *q = g_mains; q; q = q->next) {
        /* Among the other files with the same db and a smaller seq, keeps the smallest. For
           example, main has seq 3, attached A has seq 5 and attached B has seq 7: B inherits from
           3, not from 5. An owner without a key changes nothing. */
        if (q != p && q->db == p->db && q->seq < p->seq && (!owner || q->seq < owner->seq))
            owner = q;
    }
    if (owner && owner->hasKey) {
        memcpy(p->key, owner->key, CIPHER_KEY_BYTES);
        p->hasKey = 1;
        /* The inherited key is checked against this file's own page 1 at its next access. */
        p->keyState = KEY_UNCHECKED;
        p->pageSize = 0;
    }
    pthread_mutex_unlock(&g_lock);
}

/* ---- helpers ---- */

static int realRead(CipherFile *p, void *buf, int amt, sqlite3_int64 off)
{
    /* Returns the real VFS's code unchanged, SQLITE_IOERR_SHORT_READ included. */
    return p->real->pMethods->xRead(p->real, buf, amt, off);
}

static int realWrite(CipherFile *p, const void *buf, int amt, sqlite3_int64 off)
{
    return p->real->pMethods->xWrite(p->real, buf, amt, off);
}

static int ensureScratch(CipherFile *p, int n)
{
    /* Never shrinks. After requests for 4096 and then 8192 bytes, a later request for 4096 reuses
       the buffer. If sqlite3_realloc fails, the old buffer stays in place. */
    if (p->scratchSize >= n)
        return SQLITE_OK;
    unsigned char *buf = sqlite3_realloc(p->scratch, n);
    if (!buf)
        return SQLITE_NOMEM;
    p->scratch = buf;
    p->scratchSize = n;
    return SQLITE_OK;
}

static void freeScratch(CipherFile *p)
{
    /* Cleansed before it is freed because the buffer has held plaintext pages. */
    cipher_cleanse(p->scratch, (size_t)p->scratchSize);
    sqlite3_free(p->scratch);
    p->scratch = NULL;
    p->scratchSize = 0;
}

static unsigned pageNumber(sqlite3_int64 offset, int pageSize)
{
    /* Page numbers are 1-based, so offset 0 is page 1. With 4096-byte pages, offset 8192 is page
       3. */
    return (unsigned)(offset / pageSize) + 1;
}

/* Decides whether the key opens the file, and learns the page size from page 1. */
static int checkKey(CipherFile *p)
{
    unsigned char probe[CIPHER_PROBE_BYTES];
    sqlite3_int64 size = 0;
    int rc;
    /* KEY_BAD and KEY_EMPTY are not final: they are examined again on every call, so a file that
       was empty is probed once it has data. */
    if (!p->hasKey || p->keyState == KEY_GOOD)
        return SQLITE_OK;
    rc = p->real->pMethods->xFileSize(p->real, &size);
    if (rc != SQLITE_OK)
        return rc;
    if (size == 0) {
        p->keyState = KEY_EMPTY;
        return SQLITE_OK;
    }
    /* A non-empty file too short to hold the probe cannot be opened by any key. */
    if (size < CIPHER_PROBE_BYTES) {
        p->keyState = KEY_BAD;
        return SQLITE_OK;
    }
    rc = realRead(p, probe, sizeof probe, 0);
    if (rc != SQLITE_OK)
        return rc;
    /* A non-zero result is both the verdict and the page size read from page 1. An I/O error
       returns earlier and leaves keyState as it was. */
    int pageSize = cipher_probe_page1(p->key, probe);
    if (pageSize) {
        p->keyState = KEY_GOOD;
        p->pageSize = pageSize;
    } else {
        p->keyState = KEY_BAD;
    }
    return SQLITE_OK;
}

/* A hot journal may only be rolled back by a connection that can read the file;
 * anyone else would take its images for garbage and delete it, keeping the
 * half-written transaction. */
static int journalMayBeUsed(CipherFile *p)
{
    sqlite3_int64 size = 0;
    char head[MAGIC_BYTES];
    /* Called with the main file. A failed size query means the journal is not usable. */
    if (p->real->pMethods->xFileSize(p->real, &size) != SQLITE_OK)
        return 0;
    if (size == 0)
        return 1;
    /* With a key, the journal is usable only if the key opens the main file; an empty main file
       returns 1 before this line. */
    if (p->hasKey)
        return checkKey(p) == SQLITE_OK && p->keyState == KEY_GOOD;
    if (size < MAGIC_BYTES || realRead(p, head, sizeof head, 0) != SQLITE_OK)
        return 0;
    /* Without a key, only a file whose first 16 bytes are the plain header counts, so an encrypted
       file opened without a key reports 0. */
    return memcmp(head, kPlainMagic, MAGIC_BYTES) == 0;
}

/* ---- main database I/O ---- */

static int mainRead(CipherFile *p, void *buf, int amt, sqlite3_int64 off)
{
    int rc = checkKey(p);
    if (rc != SQLITE_OK)
        return rc;
    /* An unkeyed file and an empty keyed file are read raw. */
    if (!p->hasKey || p->keyState == KEY_EMPTY)
        return realRead(p, buf, amt, off);
    if (p->keyState == KEY_BAD) {
        /* Zeros, not the raw bytes: a plaintext file must not pass for decrypted. */
        memset(buf, 0, (size_t)amt);
        return SQLITE_OK;
    }

    const int pageSize = p->pageSize;
    const sqlite3_int64 end = off + amt;
    sqlite3_int64 fileSize = -1;
    int shortRead = 0;

    /* Page-aligned requests are read straight into the caller's buffer and decrypted in place. For
       example, offset 8192 and amount 8192 with 4096-byte pages decrypt pages 3 and 4. */
    if (off % pageSize == 0 && amt % pageSize == 0) {
        rc = realRead(p, buf, amt, off);
        sqlite3_int64 avail = amt;
        /* On a short read, only the bytes actually in the file are decrypted, and the last partial
           page is given its real length. For example, with a 10000-byte file, offset 8192 and
           amount 4096 give avail 1808 and one decrypt of 1808 bytes as page 3. */
        if (rc == SQLITE_IOERR_SHORT_READ) {
            shortRead = 1;
            if (p->real->pMethods->xFileSize(p->real, &fileSize) != SQLITE_OK)
                return SQLITE_IOERR_READ;
            avail = fileSize > off ? fileSize - off : 0;
        } else if (rc != SQLITE_OK) {
            return rc;
        }
        for (sqlite3_int64 i = 0; i < amt && i < avail; i += pageSize) {
            int n = (int)(avail - i < pageSize ? avail - i : pageSize);
            if (cipher_decrypt_page(p->key, pageNumber(off + i, pageSize), (unsigned char *)buf + i, n))
                return SQLITE_IOERR_READ;
        }
        /* The short-read code is passed on so that SQLite sees the file end. */
        return shortRead ? SQLITE_IOERR_SHORT_READ : SQLITE_OK;
    }

    /* Partial reads (the change counter, a header probe, a guessed page size) go
     * through a whole decrypted page. */
    rc = ensureScratch(p, pageSize);
    if (rc != SQLITE_OK)
        return rc;
    /* Each pass decrypts one whole page into scratch and copies the part [pos, stop). For example,
       with 4096-byte pages, offset 24 and amount 4 give pageStart 0 and stop 28, and 4 bytes are
       copied from scratch+24. A read that crosses a page boundary takes two passes. */
    for (sqlite3_int64 pos = off; pos < end;) {
        sqlite3_int64 pageStart = pos - pos % pageSize;
        sqlite3_int64 pageEnd = pageStart + pageSize;
        sqlite3_int64 stop = end < pageEnd ? end : pageEnd;
        int n = pageSize;
        rc = realRead(p, p->scratch, pageSize, pageStart);
        if (rc == SQLITE_IOERR_SHORT_READ) {
            /* The file size is fetched at most once per call and reused by later pages. */
            if (fileSize < 0 && p->real->pMethods->xFileSize(p->real, &fileSize) != SQLITE_OK)
                return SQLITE_IOERR_READ;
            n = fileSize > pageStart ? (int)(fileSize - pageStart) : 0;
            /* The result is short only when the requested range reaches past the end of the file,
               not merely because its page does. */
            if (stop > fileSize)
                shortRead = 1;
        } else if (rc != SQLITE_OK) {
            return rc;
        }
        if (n > 0 && cipher_decrypt_page(p->key, pageNumber(pageStart, pageSize), p->scratch, n))
            return SQLITE_IOERR_READ;
        memcpy((unsigned char *)buf + (pos - off), p->scratch + (pos - pageStart), (size_t)(stop - pos));
        pos = stop;
    }
    return shortRead ? SQLITE_IOERR_SHORT_READ : SQLITE_OK;
}

static int mainWrite(CipherFile *p, const void *buf, int amt, sqlite3_int64 off)
{
    int rc = checkKey(p);
    if (rc != SQLITE_OK)
        return rc;
    /* Without a key, plaintext is written unchanged. With a wrong key the write is refused, so no
       page is ever stored under a different key. */
    if (!p->hasKey)
        return realWrite(p, buf, amt, off);
    if (p->keyState == KEY_BAD)
        return SQLITE_IOERR_WRITE;

    int pageSize = p->pageSize;
    /* After a successful checkKey with a key, the state is GOOD, BAD or EMPTY, so this branch
       handles the empty file. For example, a first write of 4096 bytes at offset 0 sets the page
       size to 4096, and a later 1024-byte write at offset 1024 fails. */
    if (p->keyState != KEY_GOOD) {
        /* A new file: SQLite only ever writes whole pages, so the first write tells. */
        if (!cipher_valid_page_size(amt) || off % amt != 0)
            return SQLITE_IOERR_WRITE;
        pageSize = amt;
    }
    /* Anything but whole pages of the known size would change the page size. */
    if (off % pageSize != 0 || amt % pageSize != 0)
        return SQLITE_IOERR_WRITE;
    /* The page size that page 1 declares in its header must equal the size the file is encrypted
       with. */
    if (off == 0 && cipher_header_page_size((const unsigned char *)buf) != pageSize)
        return SQLITE_IOERR_WRITE;

    rc = ensureScratch(p, amt);
    if (rc != SQLITE_OK)
        return rc;
    /* Each page is encrypted with its own page number into scratch, so the caller's const buffer
       is never touched. The output has the same length as the input, so file offsets and sizes
       stay as SQLite expects. */
    for (int i = 0; i < amt; i += pageSize) {
        if (cipher_encrypt_page(p->key, pageNumber(off + i, pageSize), (const unsigned char *)buf + i,
                                p->scratch + i, pageSize))
            return SQLITE_IOERR_WRITE;
    }
    rc = realWrite(p, p->scratch, amt, off);
    /* The state is committed only after the real write succeeded, so a failed first write leaves
       the file empty and its page size still open. */
    if (rc == SQLITE_OK && p->keyState != KEY_GOOD) {
        p->keyState = KEY_GOOD;
        p->pageSize = pageSize;
    }
    return rc;
}

/* ---- rollback journal I/O ----
 * Each record is a 4-byte page number, the page image, a 4-byte checksum over the
 * plaintext image. Only an image-sized access right after a page number is an image. */

static unsigned bigEndian32(const unsigned char *p)
{
    /* Journal page numbers are stored big-endian: the bytes 00 00 01 02 give 258. */
    return ((unsigned)p[0] << 24) | ((unsigned)p[1] << 16) | ((unsigned)p[2] << 8) | p[3];
}

static int journalKeyed(const CipherFile *p)
{
    /* Decided by the owner's current key at every call; a journal whose owner was not found is
       passed through unchanged. */
    return p->mainFile && p->mainFile->hasKey;
}

static int isImage(const CipherFile *p, int amt, sqlite3_int64 off)
{
    /* The previous access was a 4-byte field, this one starts right after it, and its length is a
       valid page size. */
    return p->journalState == JOURNAL_PGNO && off == p->journalOffset && cipher_valid_page_size(amt);
}

static void trackField(CipherFile *p, const void *buf, int amt, sqlite3_int64 off)
{
    /* A 4-byte access right after an image is the checksum and closes the record. Any other 4-byte
       access is taken as a possible page number. For example, a page number at offset 512 sets
       journalOffset to 516, an image of 4096 bytes at 516 moves it to 4612, and the checksum at
       4612 ends the record. */
    if (amt == JOURNAL_FIELD_BYTES) {
        if (p->journalState == JOURNAL_IMAGE && off == p->journalOffset) {
            p->journalState = JOURNAL_IDLE; /* the checksum */
        } else {
            p->journalState = JOURNAL_PGNO;
            p->journalOffset = off + JOURNAL_FIELD_BYTES;
            p->journalPgno = bigEndian32((const unsigned char *)buf);
        }
    } else {
        /* Headers and any other sizes end tracking, so the next image needs a new page number. */
        p->journalState = JOURNAL_IDLE;
    }
}

static void trackImage(CipherFile *p, int amt, sqlite3_int64 off)
{
    p->journalState = JOURNAL_IMAGE;
    p->journalOffset = off + amt;
}

static int journalRead(CipherFile *p, void *buf, int amt, sqlite3_int64 off)
{
    /* The bytes are read first and, for an image, decrypted in place. Page numbers parsed from
       field reads drive the decryption of the images read back during rollback. */
    int rc = realRead(p, buf, amt, off);
    if (!journalKeyed(p))
        return rc;
    if (rc != SQLITE_OK) {
        /* A failed read resets tracking, so a repeated sequence of reads starts afresh. */
        p->journalState = JOURNAL_IDLE;
        return rc;
    }
    if (isImage(p, amt, off)) {
        if (cipher_decrypt_page(p->mainFile->key, p->journalPgno, buf, amt))
            return SQLITE_IOERR_READ;
        trackImage(p, amt, off);
    } else {
        trackField(p, buf, amt, off);
    }
    return SQLITE_OK;
}

static int journalWrite(CipherFile *p, const void *buf, int amt, sqlite3_int64 off)
{
    if (!journalKeyed(p))
        return realWrite(p, buf, amt, off);
    /* Fields are written unchanged and only parsed. */
    if (!isImage(p, amt, off)) {
        trackField(p, buf, amt, off);
        return realWrite(p, buf, amt, off);
    }
    int rc = ensureScratch(p, amt);
    if (rc != SQLITE_OK)
        return rc;
    /* The image is encrypted into scratch under the owner's key and the page number from the
       preceding field. */
    if (cipher_encrypt_page(p->mainFile->key, p->journalPgno, buf, p->scratch, amt))
        return SQLITE_IOERR_WRITE;
    rc = realWrite(p, p->scratch, amt, off);
    if (rc == SQLITE_OK)
        trackImage(p, amt, off);
    else
        p->journalState = JOURNAL_IDLE;
    return rc;
}

/* ---- pragmas answered by the codec ---- */

static int setPragmaError(char **args, int rc, const char *message)
{
    /* For SQLITE_FCNTL_PRAGMA, args[0] carries the text SQLite reports; it is allocated with
       sqlite3_mprintf so that SQLite can free it. */
    args[0] = sqlite3_mprintf("%s", message);
    return rc;
}

/* Turns the value of key/hexkey/rekey/hexrekey into password bytes. */
static int pragmaPassword(const char *value, int isHex, unsigned char **bytes, int *n)
{
    /* len+1 bytes suffice for raw or decoded bytes. Raw mode copies no NUL, so n excludes it.
       SQLITE_ERROR means only bad hex, SQLITE_NOMEM a failed allocation. On success the caller
       must cleanse and free *bytes. */
    size_t len = strlen(value);
    *bytes = sqlite3_malloc((int)len + 1);
    if (!*bytes)
        return SQLITE_NOMEM;
    if (isHex) {
        *n = cipher_hex_decode(value, *bytes, (int)len + 1);
        if (*n < 0) {
            sqlite3_free(*bytes);
            *bytes = NULL;
            return SQLITE_ERROR;
        }
    } else {
        memcpy(*bytes, value, len);
        *n = (int)len;
    }
    return SQLITE_OK;
}

static int pragmaKey(CipherFile *p, char **args, int isHex, int rekey)
{
    unsigned char *bytes = NULL;
    int n = 0;
    char *err = NULL;
    int rc = pragmaPassword(args[2], isHex, &bytes, &n);
    if (rc == SQLITE_ERROR)
        return setPragmaError(args, rc, "invalid hex key");
    if (rc != SQLITE_OK)
        return rc;
    if (rekey) {
        rc = cipher_file_rekey_password(p, bytes, n, &err);
    } else {
        rc = cipher_file_set_password(p, bytes, n);
        if (rc != SQLITE_OK)
            err = sqlite3_mprintf("cannot change the key while a transaction or statement is active");
    }
    /* The password bytes are wiped before they are freed on every path that reaches here. */
    cipher_cleanse(bytes, (size_t)n);
    sqlite3_free(bytes);
    if (rc != SQLITE_OK) {
        args[0] = err ? err : sqlite3_mprintf("cannot change the key");
        return rc;
    }
    sqlite3_free(err);
    args[0] = sqlite3_mprintf("ok");
    return SQLITE_OK;
}

static int mainPragma(CipherFile *p, char **args)
{
    const char *name = args[1];
    const char *value = args[2];
    if (!name || !value)
        return SQLITE_NOTFOUND;
    if (sqlite3_stricmp(name, "key") == 0)
        return pragmaKey(p, args, 0, 0);
    if (sqlite3_stricmp(name, "hexkey") == 0)
        return pragmaKey(p, args, 1, 0);
    if (sqlite3_stricmp(name, "rekey") == 0)
        return pragmaKey(p, args, 0, 1);
    if (sqlite3_stricmp(name, "hexrekey") == 0)
        return pragmaKey(p, args, 1, 1);
    /* Only keyed files are refused; an unkeyed file may still switch to WAL. */
    if (sqlite3_stricmp(name, "journal_mode") == 0 && sqlite3_stricmp(value, "wal") == 0 && p->hasKey)
        return setPragmaError(args, SQLITE_ERROR, "WAL journal mode is not supported for encrypted databases");
    if (sqlite3_stricmp(name, "page_size") == 0 && p->hasKey) {
        int rc = checkKey(p);
        if (rc != SQLITE_OK)
            return rc;
        if (p->keyState == KEY_GOOD && atoi(value) != p->pageSize)
            return setPragmaError(args, SQLITE_ERROR,
                                  "cannot change the page size of an encrypted database");
    }
    return SQLITE_NOTFOUND;
}

/* ---- io methods of real files ---- */

static int cipherClose(sqlite3_file *file)
{
    CipherFile *p = (CipherFile *)file;
    /* The real file is closed only if its open set pMethods. Cleanup follows whatever the close
       returns. */
    int rc = p->real->pMethods ? p->real->pMethods->xClose(p->real) : SQLITE_OK;
    /* The file is unlinked under g_lock before its key is wiped, so inheritKey cannot copy from it
       once it is closed. */
    if (p->kind == KIND_MAIN)
        unregisterMain(p);
    freeScratch(p);
    cipher_cleanse(p->key, sizeof p->key);
    sqlite3_free(p->real);
    p->real = NULL;
    return rc;
}

static int cipherRead(sqlite3_file *file, void *buf, int amt, sqlite3_int64 off)
{
    CipherFile *p = (CipherFile *)file;
    switch (p->kind) {
    case KIND_MAIN:
        return mainRead(p, buf, amt, off);
    case KIND_JOURNAL:
        return journalRead(p, buf, amt, off);
    default:
        return realRead(p, buf, amt, off);
    }
}

static int cipherWrite(sqlite3_file *file, const void *buf, int amt, sqlite3_int64 off)
{
    CipherFile *p = (CipherFile *)file;
    switch (p->kind) {
    case KIND_MAIN:
        return mainWrite(p, buf, amt, off);
    case KIND_JOURNAL:
        return journalWrite(p, buf, amt, off);
    default:
        return realWrite(p, buf, amt, off);
    }
}

static int cipherTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    CipherFile *p = (CipherFile *)file;
    int rc = p->real->pMethods->xTruncate(p->real, size);
    /* Other sizes keep the key state. */
    if (rc == SQLITE_OK && size == 0 && p->kind == KIND_MAIN && p->hasKey) {
        /* Emptied (a first transaction rolled back): the next page 1 may bring
         * another page size. */
        p->keyState = KEY_EMPTY;
        p->pageSize = 0;
    }
    return rc;
}

static int cipherSync(sqlite3_file *file, int flags)
{
    CipherFile *p = (CipherFile *)file;
    return p->real->pMethods->xSync(p->real, flags);
}

static int cipherFileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    CipherFile *p = (CipherFile *)file;
    return p->real->pMethods->xFileSize(p->real, size);
}

static int cipherLock(sqlite3_file *file, int level)
{
    CipherFile *p = (CipherFile *)file;
    int rc = p->real->pMethods->xLock(p->real, level);
    /* Only successful changes are recorded, so a failed lock leaves the previous level. */
    if (rc == SQLITE_OK)
        p->lockLevel = level;
    return rc;
}

static int cipherUnlock(sqlite3_file *file, int level)
{
    CipherFile *p = (CipherFile *)file;
    int rc = p->real->pMethods->xUnlock(p->real, level);
    if (rc == SQLITE_OK)
        p->lockLevel = level;
    return rc;
}

static int cipherCheckReservedLock(sqlite3_file *file, int *out)
{
    CipherFile *p = (CipherFile *)file;
    return p->real->pMethods->xCheckReservedLock(p->real, out);
}

static int cipherFileControl(sqlite3_file *file, int op, void *arg)
{
    CipherFile *p = (CipherFile *)file;
    if (p->kind == KIND_MAIN) {
        if (op == SQLITE_FCNTL_PRAGMA) {
            int rc = mainPragma(p, (char **)arg);
            if (rc != SQLITE_NOTFOUND)
                return rc;
        } else if (op == SQLITE_FCNTL_PDB) {
            /* SQLITE_FCNTL_PDB names the connection that owns the file, which is when the key can
               be inherited. This op, like every other, is still forwarded to the real file below. */
            p->db = *(sqlite3 **)arg;
            inheritKey(p);
        }
    }
    return p->real->pMethods->xFileControl(p->real, op, arg);
}

static int cipherSectorSize(sqlite3_file *file)
{
    CipherFile *p = (CipherFile *)file;
    return p->real->pMethods->xSectorSize(p->real);
}

static int cipherDeviceCharacteristics(sqlite3_file *file)
{
    CipherFile *p = (CipherFile *)file;
    return p->real->pMethods->xDeviceCharacteristics(p->real);
}

/* Version 1: no shared memory (no WAL) and no xFetch (no mmap, which would bypass
 * decryption). */
static const sqlite3_io_methods g_cipherMethods = {
    1,
    cipherClose,
    cipherRead,
    cipherWrite,
    cipherTruncate,
    cipherSync,
    cipherFileSize,
    cipherLock,
    cipherUnlock,
    cipherCheckReservedLock,
    cipherFileControl,
    cipherSectorSize,
    cipherDeviceCharacteristics,
    NULL, NULL, NULL, NULL, NULL, NULL
};

/* ---- temporary files, kept in memory ---- */

enum { MEM_SECTOR_SIZE = 4096 };

static int memClose(sqlite3_file *file)
{
    MemFile *m = (MemFile *)file;
    /* The whole capacity is wiped, not just size, because bytes cut off by memTruncate are still
       in the buffer. */
    cipher_cleanse(m->data, (size_t)m->capacity);
    sqlite3_free(m->data);
    m->data = NULL;
    m->size = m->capacity = 0;
    return SQLITE_OK;
}

static int memRead(sqlite3_file *file, void *buf, int amt, sqlite3_int64 off)
{
    MemFile *m = (MemFile *)file;
    /* Follows the xRead contract: bytes past the end read as zeros with SQLITE_IOERR_SHORT_READ.
       With size 100, offset 90 and amount 20, 10 bytes are copied and 10 zeroed; an offset past
       the end zeroes everything. */
    sqlite3_int64 avail = m->size > off ? m->size - off : 0;
    if (avail >= amt) {
        memcpy(buf, m->data + off, (size_t)amt);
        return SQLITE_OK;
    }
    if (avail > 0)
        memcpy(buf, m->data + off, (size_t)avail);
    memset((unsigned char *)buf + avail, 0, (size_t)(amt - avail));
    return SQLITE_IOERR_SHORT_READ;
}

static int memReserve(MemFile *m, sqlite3_int64 size)
{
    if (size <= m->capacity)
        return SQLITE_OK;
    /* Capacity doubles from 4096 until it covers the request: a request for 10000 bytes goes 4096,
       8192, 16384. Only size bytes are copied, and the old buffer is wiped before it is freed. On
       failure the old buffer stays. */
    sqlite3_int64 capacity = m->capacity ? m->capacity : MEM_SECTOR_SIZE;
    while (capacity < size)
        capacity *= 2;
    unsigned char *data = sqlite3_malloc64((sqlite3_uint64)capacity);
    if (!data)
        return SQLITE_IOERR_NOMEM;
    if (m->size)
        memcpy(data, m->data, (size_t)m->size);
    cipher_cleanse(m->data, (size_t)m->capacity);
    sqlite3_free(m->data);
    m->data = data;
    m->capacity = capacity;
    return SQLITE_OK;
}

static int memWrite(sqlite3_file *file, const void *buf, int amt, sqlite3_int64 off)
{
    MemFile *m = (MemFile *)file;
    int rc = memReserve(m, off + amt);
    if (rc != SQLITE_OK)
        return rc;
    /* A gap between the old end and off is zero-filled, so holes read back as zeros. */
    if (off > m->size)
        memset(m->data + m->size, 0, (size_t)(off - m->size));
    memcpy(m->data + off, buf, (size_t)amt);
    if (off + amt > m->size)
        m->size = off + amt;
    return SQLITE_OK;
}

static int memTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    MemFile *m = (MemFile *)file;
    /* Only shrinks the logical size; a larger size is ignored and the cut-off bytes remain until
       they are overwritten or the file is closed. */
    if (size < m->size)
        m->size = size;
    return SQLITE_OK;
}

static int memSync(sqlite3_file *file, int flags)
{
    (void)file;
    (void)flags;
    return SQLITE_OK;
}

static int memFileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    *size = ((MemFile *)file)->size;
    return SQLITE_OK;
}

static int memLock(sqlite3_file *file, int level)
{
    (void)file;
    (void)level;
    return SQLITE_OK;
}

static int memCheckReservedLock(sqlite3_file *file, int *out)
{
    (void)file;
    *out = 0;
    return SQLITE_OK;
}

static int memFileControl(sqlite3_file *file, int op, void *arg)
{
    (void)file;
    (void)op;
    (void)arg;
    return SQLITE_NOTFOUND;
}

static int memSectorSize(sqlite3_file *file)
{
    (void)file;
    return MEM_SECTOR_SIZE;
}

static int memDeviceCharacteristics(sqlite3_file *file)
{
    (void)file;
    /* These flags tell SQLite that writes are atomic, appends safe and ordered, and overwrites
       cannot damage nearby bytes. */
    return SQLITE_IOCAP_ATOMIC | SQLITE_IOCAP_SAFE_APPEND | SQLITE_IOCAP_SEQUENTIAL
        | SQLITE_IOCAP_POWERSAFE_OVERWRITE;
}

/* memLock also serves as xUnlock; neither does anything. */
static const sqlite3_io_methods g_memMethods = {
    1,
    memClose,
    memRead,
    memWrite,
    memTruncate,
    memSync,
    memFileSize,
    memLock,
    memLock,
    memCheckReservedLock,
    memFileControl,
    memSectorSize,
    memDeviceCharacteristics,
    NULL, NULL, NULL, NULL, NULL, NULL
};

/* ---- the VFS ---- */

static int applyUriKey(CipherFile *p, const char *zName)
{
    const char *key = sqlite3_uri_parameter(zName, "key");
    const char *hexKey = sqlite3_uri_parameter(zName, "hexkey");
    /* hexkey wins when both parameters are given. Bad hex fails the open with SQLITE_CANTOPEN. The
       file is not locked yet at open, so cipher_file_set_password cannot be refused. */
    if (hexKey) {
        size_t len = strlen(hexKey);
        unsigned char *bytes = sqlite3_malloc((int)len + 1);
        if (!bytes)
            return SQLITE_NOMEM;
        int n = cipher_hex_decode(hexKey, bytes, (int)len + 1);
        if (n >= 0)
            cipher_file_set_password(p, bytes, n);
        cipher_cleanse(bytes, len + 1);
        sqlite3_free(bytes);
        if (n < 0)
            return SQLITE_CANTOPEN;
    } else if (key) {
        cipher_file_set_password(p, key, (int)strlen(key));
    }
    return SQLITE_OK;
}

static int cipherOpen(sqlite3_vfs *vfs, const char *zName, sqlite3_file *file, int flags, int *outFlags)
{
    (void)vfs;
    /* A NULL name is a temporary file, kept wholly in memory with no real file behind it. */
    if (!zName) {
        MemFile *m = (MemFile *)file;
        memset(m, 0, sizeof *m);
        m->base.pMethods = &g_memMethods;
        if (outFlags)
            *outFlags = flags;
        return SQLITE_OK;
    }

    CipherFile *p = (CipherFile *)file;
    memset(p, 0, sizeof *p);
    /* WAL is refused for a keyed owner before anything is opened. */
    if (flags & SQLITE_OPEN_WAL) {
        CipherFile *owner = mainOfWal(zName);
        if (owner && owner->hasKey)
            return SQLITE_CANTOPEN;
    }
    p->real = sqlite3_malloc(g_base->szOsFile);
    if (!p->real)
        return SQLITE_NOMEM;
    memset(p->real, 0, (size_t)g_base->szOsFile);
    int rc = g_base->xOpen(g_base, zName, p->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        sqlite3_free(p->real);
        p->real = NULL;
        return rc;
    }
    p->zName = zName;
    p->openFlags = flags;
    if (flags & SQLITE_OPEN_MAIN_DB) {
        p->kind = KIND_MAIN;
        p->zJournal = sqlite3_filename_journal(zName);
        p->zWal = sqlite3_filename_wal(zName);
        /* The URI key is applied before registration, so a registered file already carries it, and
           inheritKey then leaves it alone because keyExplicit is set. */
        rc = applyUriKey(p, zName);
        if (rc != SQLITE_OK) {
            p->real->pMethods->xClose(p->real);
            sqlite3_free(p->real);
            p->real = NULL;
            return rc;
        }
        registerMain(p);
    } else if (flags & SQLITE_OPEN_MAIN_JOURNAL) {
        p->kind = KIND_JOURNAL;
        /* A journal is bound to its owner once, at open; a NULL owner leaves it unencrypted. */
        p->mainFile = mainOfJournal(zName);
    } else {
        p->kind = KIND_OTHER;
    }
    /* pMethods is set last, so on any failure it stays NULL and SQLite does not call xClose. */
    p->base.pMethods = &g_cipherMethods;
    return SQLITE_OK;
}

static int cipherAccess(sqlite3_vfs *vfs, const char *zName, int flags, int *out)
{
    (void)vfs;
    int rc = g_base->xAccess(g_base, zName, flags, out);
    /* Only existence checks change. A journal whose owner cannot read the main file is reported
       missing, so SQLite treats it as absent and leaves it in place. */
    if (rc == SQLITE_OK && flags == SQLITE_ACCESS_EXISTS && *out) {
        CipherFile *owner = mainOfJournal(zName);
        if (owner && !journalMayBeUsed(owner))
            *out = 0;
    }
    return rc;
}

int cipher_vfs_register(int makeDefault)
{
    int rc = sqlite3_initialize();
    if (rc != SQLITE_OK)
        return rc;
    pthread_mutex_lock(&g_lock);
    /* The first call copies the default VFS as base. Later calls only make this VFS the default if
       asked, so repeated calls are harmless. */
    if (!g_base) {
        sqlite3_vfs *base = sqlite3_vfs_find(NULL);
        if (!base) {
            pthread_mutex_unlock(&g_lock);
            return SQLITE_ERROR;
        }
        g_vfs = *base;
        g_vfs.pNext = NULL;
        g_vfs.zName = CIPHER_VFS_NAME;
        /* Either struct is placed in the same memory by cipherOpen, so the larger size is
           reserved. */
        g_vfs.szOsFile = (int)(sizeof(CipherFile) > sizeof(MemFile) ? sizeof(CipherFile) : sizeof(MemFile));
        g_vfs.xOpen = cipherOpen;
        g_vfs.xAccess = cipherAccess;
        g_base = base;
        rc = sqlite3_vfs_register(&g_vfs, makeDefault);
        /* The reset lets a later call try the registration again. */
        if (rc != SQLITE_OK)
            g_base = NULL;
    } else if (makeDefault && sqlite3_vfs_find(NULL) != &g_vfs) {
        rc = sqlite3_vfs_register(&g_vfs, 1);
    }
    pthread_mutex_unlock(&g_lock);
    return rc;
}

/* ---- interface to the key functions ---- */

CipherFile *cipher_main_file(sqlite3_file *file)
{
    /* Recognises this codec's files by their methods table; memory files and journals give NULL. */
    if (!file || file->pMethods != &g_cipherMethods)
        return NULL;
    CipherFile *p = (CipherFile *)file;
    return p->kind == KIND_MAIN ? p : NULL;
}

CipherFile *cipher_db_file(sqlite3 *db, const char *zDb)
{
    sqlite3_file *file = NULL;
    if (!db || sqlite3_file_control(db, zDb ? zDb : "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK)
        return NULL;
    return cipher_main_file(file);
}

int cipher_file_set_key(CipherFile *p, const unsigned char *key)
{
    /* Counts as the same key when both sides have no key or the key bytes match. keyExplicit is
       set even when the change is refused with SQLITE_BUSY. */
    int same = key ? (p->hasKey && memcmp(p->key, key, CIPHER_KEY_BYTES) == 0) : !p->hasKey;
    p->keyExplicit = 1;
    if (same)
        return SQLITE_OK;
    /* Pages cached or journalled under the old key would be mixed with the new one. */
    if (p->lockLevel != SQLITE_LOCK_NONE)
        return SQLITE_BUSY;
    cipher_file_adopt_key(p, key);
    return SQLITE_OK;
}

void cipher_file_adopt_key(CipherFile *p, const unsigned char *key)
{
    /* Unlike cipher_file_set_key, nothing is checked against the lock level. */
    if (key) {
        memcpy(p->key, key, CIPHER_KEY_BYTES);
        p->hasKey = 1;
    } else {
        cipher_cleanse(p->key, sizeof p->key);
        p->hasKey = 0;
    }
    /* Checked again, and the page size learnt again, at the next access. */
    p->keyState = KEY_UNCHECKED;
    p->pageSize = 0;
}

int cipher_file_set_password(CipherFile *p, const void *password, int n)
{
    unsigned char key[CIPHER_KEY_BYTES];
    int rc;
    /* A NULL or empty password clears the key. */
    if (n <= 0 || !password)
        return cipher_file_set_key(p, NULL);
    cipher_derive_key(password, n, key);
    rc = cipher_file_set_key(p, key);
    /* The derived key is wiped from the stack after it has been copied into the file. */
    cipher_cleanse(key, sizeof key);
    return rc;
}

int cipher_file_rekey_password(CipherFile *p, const void *password, int n, char **pzErr)
{
    unsigned char key[CIPHER_KEY_BYTES];
    int rc;
    if (n <= 0 || !password)
        return cipher_file_rekey(p, NULL, pzErr);
    cipher_derive_key(password, n, key);
    rc = cipher_file_rekey(p, key, pzErr);
    cipher_cleanse(key, sizeof key);
    return rc;
}

const unsigned char *cipher_file_key(const CipherFile *p)
{
    /* Points into the file itself, so it is valid only while the file is open and its key
       unchanged. */
    return p->hasKey ? p->key : NULL;
}

const char *cipher_file_name(const CipherFile *p)
{
    return p->zName;
}

int cipher_file_is_locked(const CipherFile *p)
{
    return p->lockLevel != SQLITE_LOCK_NONE;
}

int cipher_file_size(CipherFile *p, sqlite3_int64 *size)
{
    return p->real->pMethods->xFileSize(p->real, size);
}

int cipher_file_key_is_bad(CipherFile *p)
{
    /* With a key, an empty file counts as good. Without one, the file is bad unless it is empty or
       starts with the plain header. */
    if (p->hasKey)
        return checkKey(p) != SQLITE_OK || p->keyState == KEY_BAD;
    return !journalMayBeUsed(p);
}

/* After the file was replaced by rename: open the new file, then drop the old one. */
int cipher_file_reopen(CipherFile *p)
{
    sqlite3_file *fresh = sqlite3_malloc(g_base->szOsFile);
    int outFlags = 0;
    if (!fresh)
        return SQLITE_NOMEM;
    memset(fresh, 0, (size_t)g_base->szOsFile);
    /* The replacement is opened before the old file is closed, so on failure p->real still refers
       to the old file unchanged. */
    int rc = g_base->xOpen(g_base, p->zName, fresh, p->openFlags, &outFlags);
    if (rc != SQLITE_OK) {
        sqlite3_free(fresh);
        return rc;
    }
    sqlite3_file *old = p->real;
    p->real = fresh;
    if (old->pMethods)
        old->pMethods->xClose(old);
    sqlite3_free(old);
    return SQLITE_OK;
}

/*
 * Implements the page cipher. A password becomes a 32-byte key through SHA-256 over a padded block
 * followed by many re-hashings. Each page then gets its own key, the SHA-256 of key, page number
 * and a salt, and its own IV, the MD5 of four generator outputs seeded by the page number, and is
 * run through AES-256-CBC without padding. Page 1 is decrypted in either of two layouts; the newer
 * one is chosen only when the raw header shows a plausible page size and fractions and a trial
 * decryption confirms it. The OpenSSL algorithms are fetched once per process and shared by every
 * caller.
 */
#include "cipher_codec.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <pthread.h>
#include <string.h>

enum {
    KDF_ROUNDS = 4001,  /* extra SHA-256 rounds after the first */
    IV_STEPS = 4,
    HEADER_PAGE_SIZE_OFFSET = 16,
    HEADER_FRACTIONS_OFFSET = 21,
    NEW_LAYOUT_PLAIN_OFFSET = 16,
    NEW_LAYOUT_PLAIN_BYTES = 8,
    NEW_LAYOUT_MOVED_OFFSET = 8
};

/* Fills the password block after the password's bytes, so a 10-byte password is followed by the
   first 22 bytes of this table. */
static const unsigned char kPadding[CIPHER_KEY_BYTES] = {
    0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E, 0x56, 0xFF, 0xFA, 0x01, 0x08,
    0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68, 0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A
};
static const unsigned char kPageKeySalt[4] = { 0x73, 0x41, 0x6c, 0x54 };
/* Sixteen bytes including the terminating NUL, written over bytes 0..15 of a decrypted
   newer-layout page 1. */
static const unsigned char kMagic[16] = "SQLite format 3";
/* Fixed payload fractions every SQLite header carries at bytes 21..23. */
static const unsigned char kFractions[3] = { 0x40, 0x20, 0x20 };

static pthread_once_t g_once = PTHREAD_ONCE_INIT;
static EVP_MD *g_sha256;
static EVP_MD *g_md5;
static EVP_CIPHER *g_aes;

static void fetchAlgorithms(void)
{
    /* Fetched once: implicit fetches on every page would cost more than the cipher. */
    g_sha256 = EVP_MD_fetch(NULL, "SHA256", NULL);
    g_md5 = EVP_MD_fetch(NULL, "MD5", NULL);
    g_aes = EVP_CIPHER_fetch(NULL, "AES-256-CBC", NULL);
}

/* Returns 0 when any fetch failed; callers then zero their output or report failure instead of
   passing a null algorithm to OpenSSL. */
static int algorithms(void)
{
    pthread_once(&g_once, fetchAlgorithms);
    return g_sha256 && g_md5 && g_aes;
}

void cipher_cleanse(void *p, size_t n)
{
    if (p && n)
        OPENSSL_cleanse(p, n);
}

static void digest(const EVP_MD *md, const unsigned char *in, size_t n, unsigned char *out)
{
    unsigned int outLen = 0;
    EVP_Digest(in, n, out, &outLen, md, NULL);
}

void cipher_derive_key(const void *password, int nPassword, unsigned char key[CIPHER_KEY_BYTES])
{
    unsigned char block[CIPHER_KEY_BYTES];
    /* Negative lengths count as empty and longer passwords are cut to 32 bytes, so two passwords
       that share their first 32 bytes give the same key. */
    int n = nPassword < 0 ? 0 : nPassword;
    if (n > CIPHER_KEY_BYTES)
        n = CIPHER_KEY_BYTES;
    if (n > 0)
        memcpy(block, password, (size_t)n);
    memcpy(block + n, kPadding, (size_t)(CIPHER_KEY_BYTES - n));

    if (!algorithms()) {
        memset(key, 0, CIPHER_KEY_BYTES);
        cipher_cleanse(block, sizeof block);
        return;
    }
    /* One hash of the padded block, then KDF_ROUNDS re-hashes of the 32-byte result in place,
       making 4002 SHA-256 calls in all. */
    digest(g_sha256, block, sizeof block, key);
    for (int i = 0; i < KDF_ROUNDS; ++i)
        digest(g_sha256, key, CIPHER_KEY_BYTES, key);
    cipher_cleanse(block, sizeof block);
}

static int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int cipher_hex_decode(const char *hex, unsigned char *out, int outSize)
{
    size_t len = strlen(hex);
    /* An odd length or more bytes than out holds fails before anything is written, while an
       invalid digit fails midway after earlier bytes are written. Example: "0aFF" gives 2 bytes,
       0x0a and 0xff. */
    if (len % 2 != 0 || (int)(len / 2) > outSize)
        return -1;
    for (size_t i = 0; i < len; i += 2) {
        int hi = hexValue(hex[i]);
        int lo = hexValue(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return -1;
        out[i / 2] = (unsigned char)((hi << 4) | lo);
    }
    return (int)(len / 2);
}

static void putLe32(unsigned char *p, unsigned v)
{
    p[0] = (unsigned char)v;
    p[1] = (unsigned char)(v >> 8);
    p[2] = (unsigned char)(v >> 16);
    p[3] = (unsigned char)(v >> 24);
}

void cipher_page_key(const unsigned char key[CIPHER_KEY_BYTES], unsigned pgno,
                     unsigned char pageKey[CIPHER_KEY_BYTES])
{
    unsigned char in[CIPHER_KEY_BYTES + 8];
    memcpy(in, key, CIPHER_KEY_BYTES);
    /* The hashed input is the key, then pgno little-endian, then the 4-byte salt, 40 bytes in all. */
    putLe32(in + CIPHER_KEY_BYTES, pgno);
    memcpy(in + CIPHER_KEY_BYTES + 4, kPageKeySalt, sizeof kPageKeySalt);
    if (algorithms())
        digest(g_sha256, in, sizeof in, pageKey);
    else
        memset(pageKey, 0, CIPHER_KEY_BYTES);
    cipher_cleanse(in, sizeof in);
}

void cipher_page_iv(unsigned pgno, unsigned char iv[CIPHER_IV_BYTES])
{
    /* Park-Miller style generator of the format; every product fits in 32 bits. */
    enum { M = 52774, A = 40692, R = 3791, WRAP = 2147483399 };
    unsigned char seed[CIPHER_IV_BYTES];
    /* z starts at pgno + 1; each of the IV_STEPS rounds advances z and appends it little-endian,
       filling a 16-byte seed that MD5 turns into the IV. */
    int z = (int)pgno + 1;
    for (int j = 0; j < IV_STEPS; ++j) {
        int q = z / M;
        z = A * (z - M * q) - R * q;
        if (z < 0)
            z += WRAP;
        putLe32(seed + 4 * j, (unsigned)z);
    }
    if (algorithms())
        digest(g_md5, seed, sizeof seed, iv);
    else
        memset(iv, 0, CIPHER_IV_BYTES);
}

static int cbc(const unsigned char pageKey[CIPHER_KEY_BYTES], const unsigned char iv[CIPHER_IV_BYTES],
               int encrypt, const unsigned char *in, unsigned char *out, int n)
{
    /* An empty run succeeds without touching out. A length that is not whole blocks fails, because
       padding is off and the output must be exactly n bytes. */
    if (n <= 0)
        return 0;
    if (n % CIPHER_BLOCK_BYTES != 0 || !algorithms())
        return -1;
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    int outLen = 0;
    int ok = ctx && EVP_CipherInit_ex2(ctx, g_aes, pageKey, iv, encrypt, NULL)
        && EVP_CIPHER_CTX_set_padding(ctx, 0) && EVP_CipherUpdate(ctx, out, &outLen, in, n)
        && outLen == n;
    EVP_CIPHER_CTX_free(ctx);
    return ok ? 0 : -1;
}

int cipher_valid_page_size(int n)
{
    /* n & (n - 1) clears the lowest set bit, so it is 0 only for powers of two. */
    return n >= CIPHER_MIN_PAGE && n <= CIPHER_MAX_PAGE && (n & (n - 1)) == 0;
}

int cipher_header_page_size(const unsigned char *header)
{
    /* Big-endian, 1 meaning 65536. */
    int n = (header[HEADER_PAGE_SIZE_OFFSET] << 8) | (header[HEADER_PAGE_SIZE_OFFSET + 1] << 16);
    return cipher_valid_page_size(n) ? n : 0;
}

static int hasFractions(const unsigned char *header)
{
    return memcmp(header + HEADER_FRACTIONS_OFFSET, kFractions, sizeof kFractions) == 0;
}

static int looksNewLayout(const unsigned char *raw, int n)
{
    /* A newer-layout page 1 keeps bytes 16..23 plain in the raw file, so a valid page size and the
       fixed fractions there make it a candidate. */
    return n >= CIPHER_PROBE_BYTES && cipher_header_page_size(raw) && hasFractions(raw);
}

/* Newer layout: plain bytes 16..23, their ciphertext moved to 8..15, bytes 16.. one CBC run. */
static int decryptNewLayout(const unsigned char pageKey[CIPHER_KEY_BYTES],
                            const unsigned char iv[CIPHER_IV_BYTES], unsigned char *buf, int n)
{
    unsigned char plain[NEW_LAYOUT_PLAIN_BYTES];
    /* Saves the plain bytes, puts the ciphertext held at 8..15 back in their place, and decrypts
       bytes 16 to n as one run. The page is accepted only if the decrypted bytes 16..23 equal the
       saved plain ones. */
    memcpy(plain, buf + NEW_LAYOUT_PLAIN_OFFSET, sizeof plain);
    memcpy(buf + NEW_LAYOUT_PLAIN_OFFSET, buf + NEW_LAYOUT_MOVED_OFFSET, NEW_LAYOUT_PLAIN_BYTES);
    if (cbc(pageKey, iv, 0, buf + NEW_LAYOUT_PLAIN_OFFSET, buf + NEW_LAYOUT_PLAIN_OFFSET,
            n - NEW_LAYOUT_PLAIN_OFFSET) != 0)
        return -1;
    if (memcmp(buf + NEW_LAYOUT_PLAIN_OFFSET, plain, sizeof plain) != 0)
        return -1;
    /* The first 16 bytes are never decrypted in this layout; the fixed magic replaces them. */
    memcpy(buf, kMagic, sizeof kMagic);
    return 0;
}

static int probeNewLayout(const unsigned char pageKey[CIPHER_KEY_BYTES],
                          const unsigned char iv[CIPHER_IV_BYTES], const unsigned char *raw)
{
    unsigned char probe[CIPHER_PROBE_BYTES];
    /* The trial runs on a copy of the first 32 bytes, so a failed trial leaves the caller's buffer
       untouched. */
    memcpy(probe, raw, sizeof probe);
    int ok = decryptNewLayout(pageKey, iv, probe, sizeof probe) == 0;
    cipher_cleanse(probe, sizeof probe);
    return ok;
}

int cipher_encrypt_page(const unsigned char key[CIPHER_KEY_BYTES], unsigned pgno,
                        const unsigned char *in, unsigned char *out, int n)
{
    unsigned char pageKey[CIPHER_KEY_BYTES];
    unsigned char iv[CIPHER_IV_BYTES];
    cipher_page_key(key, pgno, pageKey);
    cipher_page_iv(pgno, iv);
    int rc = cbc(pageKey, iv, 1, in, out, n);
    cipher_cleanse(pageKey, sizeof pageKey);
    return rc;
}

int cipher_decrypt_page(const unsigned char key[CIPHER_KEY_BYTES], unsigned pgno,
                        unsigned char *buf, int n)
{
    unsigned char pageKey[CIPHER_KEY_BYTES];
    unsigned char iv[CIPHER_IV_BYTES];
    /* Example: n = 40 decrypts 32 bytes and leaves the last 8 as they are. */
    int whole = n - n % CIPHER_BLOCK_BYTES;
    int rc;
    cipher_page_key(key, pgno, pageKey);
    cipher_page_iv(pgno, iv);
    /* Only page 1 can use the newer layout; every other case, including a failed trial, is
       decrypted as one legacy CBC run. */
    if (pgno == 1 && looksNewLayout(buf, whole) && probeNewLayout(pageKey, iv, buf))
        rc = decryptNewLayout(pageKey, iv, buf, whole);
    else
        rc = cbc(pageKey, iv, 0, buf, buf, whole);
    cipher_cleanse(pageKey, sizeof pageKey);
    return rc;
}

int cipher_probe_page1(const unsigned char key[CIPHER_KEY_BYTES],
                       const unsigned char raw[CIPHER_PROBE_BYTES])
{
    unsigned char probe[CIPHER_PROBE_BYTES];
    memcpy(probe, raw, sizeof probe);
    int pageSize = 0;
    /* A key is accepted only if the decrypted prefix starts with the magic and carries the fixed
       fractions; a header with an invalid page size still yields 0. */
    if (cipher_decrypt_page(key, 1, probe, sizeof probe) == 0
        && memcmp(probe, kMagic, sizeof kMagic) == 0 && hasFractions(probe))
        pageSize = cipher_header_page_size(probe);
    cipher_cleanse(probe, sizeof probe);
    return pageSize;
}

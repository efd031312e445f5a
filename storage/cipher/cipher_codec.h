#ifndef CIPHER_CODEC_H
#define CIPHER_CODEC_H

/* The page format: AES-256-CBC per page, key and IV derived from the page number,
 * no reserved bytes, page 1 encrypted whole (bytes 16..23 plain in the newer layout,
 * which is read but never written). */

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    CIPHER_KEY_BYTES = 32,
    CIPHER_IV_BYTES = 16,
    CIPHER_BLOCK_BYTES = 16,
    CIPHER_MIN_PAGE = 512,
    CIPHER_MAX_PAGE = 65536,
    /* Bytes of page 1 needed to check a key and learn the page size. */
    CIPHER_PROBE_BYTES = 32
};

/* Password bytes (not NUL-terminated, only the first 32 count) -> 32-byte key. */
void cipher_derive_key(const void *password, int nPassword, unsigned char key[CIPHER_KEY_BYTES]);

/* Hex text (even length, 0-9a-fA-F) -> bytes; returns the byte count or -1. out holds nHex/2. */
int cipher_hex_decode(const char *hex, unsigned char *out, int outSize);

void cipher_page_key(const unsigned char key[CIPHER_KEY_BYTES], unsigned pgno,
                     unsigned char pageKey[CIPHER_KEY_BYTES]);
void cipher_page_iv(unsigned pgno, unsigned char iv[CIPHER_IV_BYTES]);

/* Encrypts n bytes (a multiple of 16) of page pgno from in to out (may be equal),
 * page 1 in the legacy layout. Returns 0 on success. */
int cipher_encrypt_page(const unsigned char key[CIPHER_KEY_BYTES], unsigned pgno,
                        const unsigned char *in, unsigned char *out, int n);

/* Decrypts n bytes in place. n may be less than the page (a prefix of it); it is
 * rounded down to whole blocks. Page 1 is recognised in either layout (the newer
 * one needs its full first 32 bytes). Returns 0 on success. */
int cipher_decrypt_page(const unsigned char key[CIPHER_KEY_BYTES], unsigned pgno,
                        unsigned char *buf, int n);

/* Checks a key against the first CIPHER_PROBE_BYTES raw bytes of a file. Returns the
 * page size the decrypted header gives, or 0 when the key does not decrypt it. */
int cipher_probe_page1(const unsigned char key[CIPHER_KEY_BYTES],
                       const unsigned char raw[CIPHER_PROBE_BYTES]);

/* Page size stored in a plaintext header (bytes 16-17), 0 when invalid. */
int cipher_header_page_size(const unsigned char *header);

int cipher_valid_page_size(int n);

void cipher_cleanse(void *p, size_t n);

#ifdef __cplusplus
}
#endif

#endif

#ifndef CIPHER_H
#define CIPHER_H

#ifdef __cplusplus
extern "C" {
#endif

int cipher_vfs_register(int makeDefault);

#ifdef __cplusplus
}
#endif

#endif

#include "cipher.h"

int cipher_vfs_register(int makeDefault)
{
    (void)makeDefault;
    return 0;
}

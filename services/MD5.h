#ifndef MD5_H
#define MD5_H

#include <string>

// The MD5 message digest. Asking for the digest does not end the message:
// more bytes may be fed afterwards, and the next digest covers them all.
class MD5
{
public:
    explicit MD5(const std::string &message);

    void init(const unsigned char *input, unsigned int length);
    const unsigned char *getDigest();
    std::string toStr();

private:
    void transform(const unsigned char *block);
    static void encode(const unsigned int *input, unsigned char *output, unsigned int length);
    static void decode(const unsigned char *input, unsigned int *output, unsigned int length);

    unsigned int m_state[4];
    unsigned int m_count[2];  // message length in bits, low word first
    unsigned char m_buffer[64];
    unsigned char m_digest[16];

    static const unsigned char PADDING[64];
    static const char HEX_NUMBERS[16];
};

#endif

/*
 * Computes the MD5 digest of the string given to the constructor and returns it as 16 bytes or as
 * 32 lowercase hex characters. The constructor sets the starting state and passes the message to
 * init. init collects bytes in m_buffer, runs transform on each full 64-byte block and counts the
 * bits in m_count. getDigest applies the padding and the bit count to the state, then restores the
 * state, count and buffer, so it can be called more than once. encode and decode convert between
 * 32-bit words and little-endian bytes.
 */
#include "services/MD5.h"

#include <cstring>

namespace {

const unsigned int kInitialState[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

const unsigned int kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee,
    0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be,
    0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa,
    0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed,
    0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c,
    0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05,
    0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039,
    0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1,
    0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// These are the rotation amounts, chosen by round and by step modulo 4 in transform.
const unsigned int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

const unsigned int kBlockBytes = 64;
const unsigned int kLengthOffset = 56;  // where the bit count starts in the last block
const unsigned int kDigestBytes = 16;

inline unsigned int rotateLeft(unsigned int x, unsigned int n)
{
    return (x << n) | (x >> (32 - n));
}

} // namespace

// Only the first byte is set; aggregate initialisation makes the other 63 zero.
const unsigned char MD5::PADDING[64] = {0x80};
const char MD5::HEX_NUMBERS[16] = {'0', '1', '2', '3', '4', '5', '6', '7',
                                   '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};

MD5::MD5(const std::string &message)
{
    std::memcpy(m_state, kInitialState, sizeof m_state);
    m_count[0] = m_count[1] = 0;
    std::memset(m_buffer, 0, sizeof m_buffer);
    std::memset(m_digest, 0, sizeof m_digest);
    init(reinterpret_cast<const unsigned char *>(message.data()), static_cast<unsigned int>(message.size()));
}

void MD5::init(const unsigned char *input, unsigned int length)
{
    // This is the number of bytes already waiting in the buffer, taken from the bit count divided
    // by 8, modulo 64.
    unsigned int index = (m_count[0] >> 3) % kBlockBytes;
    // The bit count is a 64-bit number held in two words. The low word takes length * 8, a wrap of
    // the low word carries one into the high word, and length >> 29 adds the bits that the shift
    // pushed out.
    const unsigned int bits = length << 3;
    m_count[0] += bits;
    if (m_count[0] < bits)
        ++m_count[1];
    m_count[1] += length >> 29;

    // For example, with index 60 and length 10, 4 bytes fill the buffer, which is then
    // transformed. No whole block remains, so the other 6 bytes are copied to index 0.
    const unsigned int partLength = kBlockBytes - index;
    unsigned int i = 0;
    if (length >= partLength) {
        std::memcpy(&m_buffer[index], input, partLength);
        transform(m_buffer);
        // Whole blocks are transformed straight from the input, without being copied into the
        // buffer.
        for (i = partLength; i + kBlockBytes - 1 < length; i += kBlockBytes)
            transform(&input[i]);
        index = 0;
    }
    // The remaining bytes wait in the buffer for the next call or for the padding.
    if (length > i)
        std::memcpy(&m_buffer[index], &input[i], length - i);
}

const unsigned char *MD5::getDigest()
{
    // Saving the state lets the padding run without changing the running state, so repeated calls
    // give the same digest.
    unsigned int savedState[4];
    unsigned int savedCount[2];
    unsigned char savedBuffer[64];
    std::memcpy(savedState, m_state, sizeof m_state);
    std::memcpy(savedCount, m_count, sizeof m_count);
    std::memcpy(savedBuffer, m_buffer, sizeof m_buffer);

    unsigned char bitCount[8];
    // The count is encoded before padding, so it covers only the message bytes.
    encode(m_count, bitCount, sizeof bitCount);
    const unsigned int index = (m_count[0] >> 3) % kBlockBytes;
    // The padding brings the byte count to 56 modulo 64, leaving 8 bytes for the count. For
    // example, index 10 needs 46 bytes, and index 56 needs a full 64.
    const unsigned int padLength = index < kLengthOffset ? kLengthOffset - index : kBlockBytes + kLengthOffset - index;
    init(PADDING, padLength);
    init(bitCount, sizeof bitCount);
    encode(m_state, m_digest, kDigestBytes);

    std::memcpy(m_state, savedState, sizeof m_state);
    std::memcpy(m_count, savedCount, sizeof m_count);
    std::memcpy(m_buffer, savedBuffer, sizeof m_buffer);
    return m_digest;
}

std::string MD5::toStr()
{
    const unsigned char *digest = getDigest();
    std::string text;
    text.reserve(kDigestBytes * 2);
    for (unsigned int i = 0; i < kDigestBytes; ++i) {
        // The high nibble is written first, so each byte gives two characters.
        text += HEX_NUMBERS[digest[i] >> 4];
        text += HEX_NUMBERS[digest[i] & 0x0f];
    }
    return text;
}

void MD5::transform(const unsigned char *block)
{
    unsigned int x[16];
    decode(block, x, kBlockBytes);
    unsigned int a = m_state[0];
    unsigned int b = m_state[1];
    unsigned int c = m_state[2];
    unsigned int d = m_state[3];

    // The 64 steps form four rounds of 16, each with its own mixing function and order of message
    // words.
    for (unsigned int i = 0; i < kBlockBytes; ++i) {
        const unsigned int round = i / 16;
        unsigned int f = 0;
        unsigned int word = 0;
        switch (round) {
        case 0:
            f = (b & c) | (~b & d);
            word = i;
            break;
        case 1:
            f = (b & d) | (c & ~d);
            word = (5 * i + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            word = (3 * i + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            word = (7 * i) % 16;
            break;
        }
        const unsigned int next = b + rotateLeft(a + f + x[word] + kSine[i], kShift[round][i % 4]);
        // The four registers rotate, and the newly computed value becomes b.
        a = d;
        d = c;
        c = b;
        b = next;
    }

    // The block's result is added to the state, which carries it into the next block.
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void MD5::encode(const unsigned int *input, unsigned char *output, unsigned int length)
{
    // Each word is written low byte first. length must be a multiple of 4.
    for (unsigned int i = 0, j = 0; j < length; ++i, j += 4) {
        output[j] = static_cast<unsigned char>(input[i] & 0xff);
        output[j + 1] = static_cast<unsigned char>((input[i] >> 8) & 0xff);
        output[j + 2] = static_cast<unsigned char>((input[i] >> 16) & 0xff);
        output[j + 3] = static_cast<unsigned char>((input[i] >> 24) & 0xff);
    }
}

void MD5::decode(const unsigned char *input, unsigned int *output, unsigned int length)
{
    for (unsigned int i = 0, j = 0; j < length; ++i, j += 4) {
        output[i] = static_cast<unsigned int>(input[j]) | (static_cast<unsigned int>(input[j + 1]) << 8)
                    | (static_cast<unsigned int>(input[j + 2]) << 16) | (static_cast<unsigned int>(input[j + 3]) << 24);
    }
}

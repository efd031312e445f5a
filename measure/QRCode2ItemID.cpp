/*
 * Checks reagent-pack QR text and splits it at its first ';'. The function-local singleton has no
 * fields, so each call stands alone, and both outputs are cleared before any check.
 */
#include "measure/QRCode2ItemID.h"

namespace {
const char kSeparator = ';';
const std::string::size_type kItemDigits = 3;
const char kBlanks[] = " \t\r\n";
} // namespace

QRCode2ItemID *QRCode2ItemID::getInterface()
{
    static QRCode2ItemID instance;
    return &instance;
}

int QRCode2ItemID::parseQRCode(const std::string &qrText, std::string &itemId, std::string &reagentId)
{
    itemId.clear();
    reagentId.clear();
    const std::string::size_type separator = qrText.find(kSeparator);
    // The ';' must sit at position 3. "15;X" gives 2 and text without any ';' gives npos, and both
    // are rejected here.
    if (separator != kItemDigits)
        return -1;
    for (std::string::size_type i = 0; i < kItemDigits; ++i) {
        if (qrText[i] < '0' || qrText[i] > '9')
            return -1;
    }
    const std::string rest = qrText.substr(separator + 1);
    const std::string::size_type first = rest.find_first_not_of(kBlanks);
    if (first == std::string::npos)
        return -1;
    const std::string::size_type last = rest.find_last_not_of(kBlanks);
    itemId = qrText.substr(0, kItemDigits);
    reagentId = rest.substr(first, last - first + 1);
    return 0;
}

#ifndef QRCODE2ITEMID_H
#define QRCODE2ITEMID_H

#include <string>

// Reads the text of a reagent pack's QR code: the test item the pack is for
// and the pack's reagent ID.
//
// Accepted text: the item number as exactly three decimal digits, a ';', then
// the reagent ID (free text, at least one character; surrounding blanks are
// dropped), for example "015;R240611-0042". On success `itemId` receives the
// three digits and `reagentId` the ID and the result is 0. Any other text
// leaves both empty and gives -1. Item numbers are not checked against the
// catalogue: the caller decides which it accepts.
class QRCode2ItemID
{
public:
    static QRCode2ItemID *getInterface();

    int parseQRCode(const std::string &qrText, std::string &itemId, std::string &reagentId);

private:
    QRCode2ItemID() = default;
};

#endif

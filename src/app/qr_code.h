// A QR code of a link, drawn black on white with its quiet margin, so that
// a phone's camera opens the link.
#pragma once

#include <QImage>
#include <QString>

namespace korval {

// `module`: pixels per square. A null image when the text does not fit.
QImage QrCode(const QString& text, int module);

}  // namespace korval

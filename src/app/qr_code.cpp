/*
 * Encodes the text's UTF-8 bytes as one 8-bit QR symbol at error level M, letting libqrencode pick
 * the smallest version that holds it. Each dark module, marked by the low bit of its data byte,
 * becomes a black square of module pixels, offset by the quiet zone. A 21-module code at module 4
 * yields a (21 + 8) × 4 = 116-pixel image. QRcode_free releases the code on every path.
 */
#include "app/qr_code.h"

#include <qrencode.h>

#include <QPainter>
#include <memory>

namespace korval {

namespace {

// Four squares of white around the code, as readers expect.
constexpr int kQuietZone = 4;

}  // namespace

QImage QrCode(const QString& text, int module) {
    const QByteArray bytes = text.toUtf8();
    const std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M), QRcode_free);
    if (!code || module < 1) return {};
    const int side = (code->width + 2 * kQuietZone) * module;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                p.fillRect((x + kQuietZone) * module, (y + kQuietZone) * module, module, module, Qt::black);
    return image;
}

}  // namespace korval

#pragma once

#include <QFuture>
#include <QImage>
#include <QString>
#include <memory>

namespace fennick {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual QFuture<void> setText(const QString &text) = 0;
    virtual QFuture<void> setImage(const QImage &image) = 0;
};

// The system clipboard; fails its futures where there is none.
std::unique_ptr<Clipboard> makeSystemClipboard();

} // namespace fennick

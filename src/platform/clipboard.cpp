/*
 * Puts text or an image on the desktop clipboard at once, so the future the caller receives has
 * already finished or failed.
 */
#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPromise>
#include <stdexcept>

namespace fennick {

namespace {
class SystemClipboard : public Clipboard {
public:
    QFuture<void> setText(const QString &text) override
    {
        return with([&text](QClipboard *cb) { cb->setText(text); });
    }
    QFuture<void> setImage(const QImage &image) override
    {
        return with([&image](QClipboard *cb) { cb->setImage(image); });
    }

private:
    // `fn` runs before this returns, which is why the callers' lambdas may hold the text or image
    // by reference; run later, they would dangle.
    template <typename Fn>
    static QFuture<void> with(Fn fn)
    {
        QPromise<void> p;
        p.start();
        if (auto *cb = QGuiApplication::clipboard())
            fn(cb);
        else
            p.setException(std::make_exception_ptr(std::runtime_error("No clipboard is available")));
        p.finish();
        return p.future();
    }
};

} // namespace

std::unique_ptr<Clipboard> makeSystemClipboard() { return std::make_unique<SystemClipboard>(); }

} // namespace fennick

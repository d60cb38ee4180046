/*
 * Paints the results chart in two passes that must agree. The first collects a percent section and
 * a rate section, each only if it has groups, and adds up their heights to size the image. The
 * second walks the same sections with a running y and paints headings, names, bars and labels. A
 * changed step in the drawing loop needs the same change in the height sum. The sections point
 * into the chart passed in and do not own its groups.
 */
#include "chart_image.h"

#include "ui/common/chart_palette.h"

#include <QFontMetrics>
#include <QPainter>

namespace fennick {

namespace {
const QColor &kTargetColor = palette::kTarget;
const QColor &kCompositeColor = palette::kComposite;
const QColor &kRateColor = palette::kRate;
const QColor &kText = palette::kText;
const QColor &kMuted = palette::kMuted;
const QColor &kGrid = palette::kGrid;

constexpr int kPad = 32;
constexpr int kBarHeight = 28;
constexpr int kBarGap = 6;
constexpr int kGroupGap = 18;
constexpr int kHeadingGap = 14;

QColor colorFor(results::ChartSeries series)
{
    switch (series) {
    case results::ChartSeries::Composite:
        return kCompositeColor;
    case results::ChartSeries::Target:
        return kTargetColor;
    case results::ChartSeries::Rate:
        break;
    }
    return kRateColor;
}

struct Section {
    QString title;
    const QList<results::ChartGroup> *groups;
    bool percent;
};

// Height from the top of the heading to the end of the group gap after the last bar. A group of
// two bars takes 2 * 34 - 6 + 18 = 80 pixels, as the group gap takes the place of the last bar
// gap.
int sectionHeight(const Section &s, int headingHeight)
{
    int h = headingHeight + kHeadingGap;
    for (const auto &g : *s.groups)
        h += int(g.bars.size()) * (kBarHeight + kBarGap) - kBarGap + kGroupGap;
    return h;
}
} // namespace

QImage renderChartImage(const results::ChartData &chart, int width, const language::Texts &lang)
{
    const auto [body, heading] = palette::pictureFonts(16, 20);
    const QFontMetrics bodyMetrics(body);
    const QFontMetrics headingMetrics(heading);

    QList<Section> sections;
    if (!chart.intervalGroups.isEmpty())
        sections << Section{lang.translate("Chart", "Percent of intervals: target student and composite peer"),
                            &chart.intervalGroups, true};
    if (!chart.rateGroups.isEmpty())
        sections << Section{lang.translate("Chart", "Frequency: rate per minute"), &chart.rateGroups, false};

    int height = 2 * kPad;
    for (const Section &s : sections)
        height += sectionHeight(s, headingMetrics.height()) + kGroupGap + (s.percent ? bodyMetrics.height() : 0);
    // With no section the sum is 64, so the image is 65 pixels high and is returned plain white.
    QImage image(width, std::max(height, 2 * kPad + 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    if (sections.isEmpty())
        return image;

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const int nameWidth = width * 26 / 100;
    const int valueWidth = bodyMetrics.horizontalAdvance(QStringLiteral("Composite peer  100.0 %")) + 12;
    const int barLeft = kPad + nameWidth + 12;
    // Keeps room at the right for the sample label after a full-length bar. At width 1200 the
    // names take 312 pixels and the bars start at 356; the floor of 40 keeps the span positive on
    // a narrow picture.
    const int barSpan = std::max(40, width - kPad - valueWidth - barLeft);

    int y = kPad;
    for (const Section &s : sections) {
        p.setFont(heading);
        p.setPen(kText);
        p.drawText(QRect(kPad, y, width - 2 * kPad, headingMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   s.title);
        y += headingMetrics.height() + kHeadingGap;
        const int top = y;
        const int bottom =
            y + sectionHeight(s, headingMetrics.height()) - headingMetrics.height() - kHeadingGap - kGroupGap;
        if (s.percent) { // quarter lines with their values, under the bars
            p.setFont(body);
            for (int q = 0; q <= 4; ++q) {
                const int x = barLeft + barSpan * q / 4;
                p.setPen(QPen(kGrid, 1));
                p.drawLine(x, top - 4, x, bottom + 4);
            }
        }
        p.setFont(body);
        for (const auto &g : *s.groups) {
            p.setPen(kText);
            const QString name = bodyMetrics.elidedText(g.name, Qt::ElideRight, nameWidth);
            p.drawText(QRect(kPad, y, nameWidth, kBarHeight), Qt::AlignLeft | Qt::AlignVCenter, name);
            for (const auto &b : g.bars) {
                // Adding 0.5 rounds to the nearest pixel, and a fraction of 0 still shows as a bar
                // 2 pixels wide.
                const int w = std::max(2, int(barSpan * b.fraction + 0.5));
                p.fillRect(QRect(barLeft, y, w, kBarHeight), colorFor(b.series));
                p.setPen(kText);
                p.drawText(QRect(barLeft + w + 8, y, width - barLeft - w - 8 - kPad / 2, kBarHeight),
                           Qt::AlignLeft | Qt::AlignVCenter, b.label);
                y += kBarHeight + kBarGap;
            }
            // The last bar has already moved y on by the bar gap, so only the remaining 12 pixels
            // are added.
            y += kGroupGap - kBarGap;
        }
        if (s.percent) {
            p.setPen(kMuted);
            for (int q = 0; q <= 4; ++q) {
                const int x = barLeft + barSpan * q / 4;
                // y is already past the group gap here; going back by it puts the numbers 2 pixels
                // under the last bar, each centred on its line.
                p.drawText(QRect(x - 30, y - kGroupGap + 2, 60, bodyMetrics.height()), Qt::AlignHCenter,
                           QStringLiteral("%1 %").arg(q * 25));
            }
            y += bodyMetrics.height();
        }
        y += kGroupGap;
    }
    p.end();
    // y + kPad equals the computed height while both passes agree. The min keeps the copy inside
    // the image, because QImage fills what lies beyond with transparent pixels.
    return image.copy(0, 0, width, std::min(image.height(), y + kPad));
}

} // namespace fennick

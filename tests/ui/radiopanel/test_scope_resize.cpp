// The meter after resizes and a change of backdrop shows exactly the pixels of a meter that
// was built at its present size and colour.
#include "ui/widgets/TLedScope.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

void Fill(TLedScope& meter, const QColor& backdrop, QSize size) {
    meter.SetBackdrop(backdrop);
    for (int i = 0; i < 24; ++i)
        meter.AddChannel(20, true);
    for (int i = 0; i < 24; ++i) {
        meter.SetValue(i, i % 21);
        meter.SetPeakValue(i, std::min(20, i % 21 + 3));
    }
    meter.resize(size);
}

QImage Shown(TLedScope& meter) {
    QImage image(meter.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta); // any pixel the meter leaves unpainted shows
    meter.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

struct ResizeCase {
    const char* name;
    QSize before;
    QSize after;
    QColor backdrop;
};

} // namespace

TEST(ScopeResize, ShowsWhatAMeterBuiltAtThatSizeShows) {
    const QColor dark(0x0C, 0x0E, 0x14);
    const ResizeCase cases[] = {
        {"wider", {396, 50}, {1896, 50}, dark},
        {"narrower again", {1896, 50}, {396, 50}, dark},
        {"taller", {396, 50}, {396, 90}, dark},
        {"too narrow for a repeated middle", {396, 50}, {70, 50}, dark},
        {"another backdrop", {396, 50}, {396, 50}, QColor(0x30, 0x10, 0x18)},
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TLedScope meter;
        Fill(meter, dark, c.before);
        (void)Shown(meter);
        meter.resize(c.after);
        meter.SetBackdrop(c.backdrop);
        TLedScope fresh;
        Fill(fresh, c.backdrop, c.after);
        EXPECT_TRUE(Shown(meter) == Shown(fresh));
    }
}

// What the meter costs the window: a tick repaints only the columns whose level changed, from
// the meter's own pictures, never what lies behind it; and the meter's timer runs only while
// the meter is on screen.
#include "RadioFixture.h"
#include "core/player/ScopeLevels.h"
#include "ui/widgets/TLedScope.h"

#include <QPaintEvent>
#include <QTest>

namespace {

// Records where a widget was asked to paint, in the meter's coordinates.
class PaintLog : public QObject {
public:
    // The log filters events of `watched` from construction to destruction, so the widget has to
    // outlive it. `meter` serves only to convert coordinates and must be `watched` itself or lie
    // inside it.
    PaintLog(QWidget* watched, const QWidget* meter) : FWatched(watched), FMeter(meter) {
        watched->installEventFilter(this);
    }
    ~PaintLog() override { FWatched->removeEventFilter(this); }
    QRegion Painted() const { return FPainted; }
    int Count() const { return FCount; }
    void Reset() {
        FPainted = {};
        FCount = 0;
    }

protected:
    // Returning false lets the event go on to the widget, so watching does not change what is
    // painted.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++FCount;
            const QRegion region = static_cast<QPaintEvent*>(event)->region();
            // mapFrom gives the watched widget's origin as the meter sees it. With the meter at
            // (12, 4) in its row that is (-12, -4), so a repaint at (12, 4) in the row is logged
            // at (0, 0). When the meter watches itself the shift is zero.
            FPainted += region.translated(FMeter->mapFrom(FWatched, QPoint(0, 0)));
        }
        return false;
    }

private:
    QWidget* FWatched;
    const QWidget* FMeter;
    QRegion FPainted;
    int FCount = 0;
};

// A block of samples that is silent except around the values column `column` reads.
std::vector<qint16> BurstAt(int column, qint16 value) {
    std::vector<qint16> samples(ScopeLevels::kValues, 0);
    // Spreads the columns over the whole block: column 0 is centred on sample 0, the last column
    // on kValues, one past the end. The bounds of the loop below cut the burst of up to 17 samples
    // to the block, so neither end writes outside the vector.
    const int centre = column * ScopeLevels::kValues / (ScopeLevels::kColumns - 1);
    for (int k = std::max(0, centre - 8); k <= std::min(ScopeLevels::kValues - 1, centre + 8); ++k)
        samples[static_cast<size_t>(k)] = value;
    return samples;
}

// One burst and the columns it should move. `changed` can name two columns, because a burst next
// to either edge moves the edge column as well.
struct BurstCase {
    const char* name;
    int column;
    qint16 value;
    std::vector<int> changed; // the columns whose level changes
};

} // namespace

class ScopePaint : public RadioFixture {
protected:
    // The window has to be exposed first, since a window that is not on screen gets no paint
    // events to log. Ticks counts timeouts of the meter's real timer, which these tests let run
    // instead of calling its handler.
    void SetUp() override {
        RadioFixture::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame.get()));
        Meter = Find<TLedScope>("Scope");
        QObject::connect(&Frame->Spectrum()->TimerSpec(), &QTimer::timeout, [this] { ++Ticks; });
    }
    // Lets the meter's own timer tick `count` more times.
    bool WaitTicks(int count) {
        // The target is relative to the present count, so earlier ticks do not matter. At 64 ms a
        // tick, three ticks take about 0.2 s; a stopped timer makes this return false after 5 s.
        const int until = Ticks + count;
        return QTest::qWaitFor([&] { return Ticks >= until; }, 5000);
    }
    bool AllColumnsAt(int level) const {
        for (int i = 0; i < Meter->ChannelCount(); ++i)
            if (Meter->Channel(i).Value != level)
                return false;
        return true;
    }

    TLedScope* Meter = nullptr;
    int Ticks = 0;
};

TEST_F(ScopePaint, ATickRepaintsOnlyTheColumnsWhoseLevelChanged) {
    const BurstCase cases[] = {
        {"a middle column rises", 7, 30000, {7}},
        {"a middle column falls", 15, -30000, {15}},
        {"the second column carries the first", 1, 20000, {0, 1}},
        {"the last but one carries the last", 22, -20000, {22, 23}},
    };
    StartAndPlay();
    for (const BurstCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from silence, with all columns at 10, so that a level other than 10
        // later on means the burst changed it.
        Player().Levels = std::vector<qint16>(ScopeLevels::kValues, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return AllColumnsAt(10); }, 5000));
        ASSERT_TRUE(WaitTicks(2)); // the silent levels are painted
        // The logs start only after the silent picture is painted, and they go at the end of each
        // pass, so they hold the repaints of this burst alone.
        PaintLog meter(Meter, Meter);
        PaintLog row(Find<QWidget>("LayoutSpectrum"), Meter);
        PaintLog frame(Frame.get(), Meter);

        Player().Levels = BurstAt(c.column, c.value);
        ASSERT_TRUE(QTest::qWaitFor([&] { return meter.Count() > 0; }, 5000));
        QRegion allowed;
        for (int i = 0; i < Meter->ChannelCount(); ++i) {
            const bool changes =
                std::find(c.changed.begin(), c.changed.end(), i) != c.changed.end();
            // Checks the levels in both directions: the listed columns must leave 10 and the
            // others must stay there. Otherwise the allowed region below could be wrong without
            // anyone noticing.
            EXPECT_EQ(Meter->Channel(i).Value != 10, changes) << "column " << i;
            if (changes)
                allowed += Meter->ColumnRect(i);
        }
        // Subtracting the allowed region leaves only what was painted outside it. Painting less
        // than a whole column passes.
        EXPECT_TRUE((meter.Painted() - allowed).isEmpty())
            << "painted outside the changed columns: "
            << (meter.Painted() - allowed).boundingRect().x();
        // The row and the frame may repaint elsewhere; only the area under the meter counts. A
        // repaint there would mean that a tick also costs the drawing of what lies behind.
        EXPECT_FALSE(row.Painted().intersects(Meter->rect()))
            << "the row behind the meter repainted";
        EXPECT_FALSE(frame.Painted().intersects(Meter->rect()))
            << "the frame behind the meter repainted";

        // The burst stays in place, so the next three ticks compute the same levels and must cause
        // no paint event at all.
        meter.Reset();
        ASSERT_TRUE(WaitTicks(3));
        EXPECT_EQ(meter.Count(), 0) << "unchanged levels repainted";
    }
}

TEST_F(ScopePaint, TheTimerRestsWhileTheMeterIsOffScreen) {
    struct OffScreen {
        const char* name;
        std::function<void()> hide;
        std::function<void()> show;
    };
    TRadioPanelCfg meterOff;
    meterOff.ShowSpectrum = false;
    const TRadioPanelCfg meterOn;
    // Three ways to take the meter off screen, each with its way back. The lambdas use the two
    // configurations above by reference and run only inside this test.
    const OffScreen cases[] = {
        {"the screen is hidden", [this] { Frame->hide(); }, [this] { Frame->show(); }},
        {"the meter row is switched off", [&] { Frame->ApplyPanelCfg(meterOff); },
         [&] { Frame->ApplyPanelCfg(meterOn); }},
        {"the window is minimised",
         [this] {
             // The host's flag and the window state are separate in this fixture, so both are
             // changed, the flag first.
             Host->Minimized = true;
             Frame->showMinimized();
         },
         [this] {
             Host->Minimized = false;
             Frame->showNormal();
         }},
    };
    StartAndPlay();
    Player().Levels = std::vector<qint16>(ScopeLevels::kValues, 16384);
    QTimer& timer = Frame->Spectrum()->TimerSpec();
    for (const OffScreen& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QTest::qWaitFor([&] { return AllColumnsAt(15); }, 5000));
        ASSERT_TRUE(timer.isActive());

        c.hide();
        // No events are processed between hiding and this check, so the timer must already be
        // stopped when the call returns. The same holds for its restart after show().
        EXPECT_FALSE(timer.isActive());
        c.show();
        EXPECT_TRUE(timer.isActive());
        // The columns could still stand at 15 from before. Clearing them first means that a later
        // 15 was drawn after the return.
        Frame->Spectrum()->NullScope();
        EXPECT_TRUE(QTest::qWaitFor([&] { return AllColumnsAt(15); }, 5000)) << "drawing resumed";
    }
}

// The clearing is checked before any event loop runs, so minimising itself must do it, not a later
// tick. Coming back on screen normally restarts the timer, but not when the stream was stopped in
// the meantime.
TEST_F(ScopePaint, MinimisingClearsTheMeterOnceAndStopIsKeptWhileOffScreen) {
    StartAndPlay();
    Player().Levels = std::vector<qint16>(ScopeLevels::kValues, 16384);
    ASSERT_TRUE(QTest::qWaitFor([&] { return AllColumnsAt(15); }, 5000));
    Host->Minimized = true;
    Frame->showMinimized();
    EXPECT_TRUE(Frame->Spectrum()->flScopePaused);
    EXPECT_TRUE(AllColumnsAt(0));

    Frame->StopPlay(); // the stream ends while nobody looks
    Host->Minimized = false;
    Frame->showNormal();
    EXPECT_FALSE(Frame->Spectrum()->TimerSpec().isActive());
}

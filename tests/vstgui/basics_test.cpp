/*
 * Unit tests for core pieces that need no open window: UTF-8 repair, rectangle geometry, affine
 * transforms, reference counting, timers and the init/exit lifecycle. The timer test swaps in a
 * ManualTimerBackend, so time only moves when the test calls advance, and puts the old backend
 * back at the end. The init tests share the exit-handler list and gExitOrder: each clears
 * gExitOrder first and ends by calling exit, which runs the handlers and empties the list for the
 * next test.
 */
#include "vstgui/platformfont.h"
#include "vstgui/vstgui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <utility>

using namespace VSTGUI;

TEST(Utf8, InvalidSequencesBecomeReplacementCharacters)
{
    // One input string and the exact bytes sanitizeUTF8 must return for it.
    struct Case
    {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"Arial 12", "Arial 12"},
        {"\xC3\xA4 ok", "\xC3\xA4 ok"}, // valid two-byte
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},                                                    // stray byte
        {"\xC3", "\xEF\xBF\xBD"},                                 // truncated at the end
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}, // four-byte emoji
    };
    // The input is streamed into the failure message, so a failing row names its own case.
    for (const auto& c : cases)
        EXPECT_EQ(sanitizeUTF8(c.in), c.out) << c.in;
    // A null pointer gives an empty string rather than failing.
    EXPECT_EQ(sanitizeUTF8(nullptr), "");
}

TEST(Rect, NotNormalizedRectHitsNothingUntilNormalized)
{
    // Left 10 is greater than right 0, so the rectangle counts as empty and contains no point
    // until it is normalized.
    CRect r(10, 10, 0, 0);
    EXPECT_FALSE(r.pointInside(CPoint(5, 5)));
    EXPECT_TRUE(r.isEmpty());
    // normalize swaps the edges to (0, 0, 10, 10); the left and top edges count as inside and the
    // right and bottom edges as outside.
    r.normalize();
    EXPECT_TRUE(r.pointInside(CPoint(5, 5)));
    EXPECT_FALSE(r.pointInside(CPoint(10, 5))); // right edge is outside
    CRect b(0, 0, 4, 4);
    // bound keeps the intersection: (0, 0, 4, 4) with (2, 2, 8, 8) gives (2, 2, 4, 4).
    b.bound(CRect(2, 2, 8, 8));
    EXPECT_EQ(b, CRect(2, 2, 4, 4));
    // The two rectangles do not overlap, so the intersection is empty.
    b.bound(CRect(10, 10, 12, 12));
    EXPECT_TRUE(b.isEmpty());
    CRect m(1, 2, 3, 5);
    // moveTo keeps the width 2 and height 3: (10, 20) becomes the corner, so right is 12 and
    // bottom is 23.
    m.moveTo(CPoint(10, 20));
    EXPECT_EQ(m, CRect(10, 20, 12, 23));
    // extend grows each side by half the given amounts: 1 wider makes the rectangle 2 wider in
    // total (9..13), and 2 taller makes it 4 taller (18..25).
    m.extend(1, 2);
    EXPECT_EQ(m, CRect(9, 18, 13, 25));
}

TEST(Transform, ComposesInverseAndRotatesAboutCentre)
{
    CGraphicsTransform t;
    // Scale is applied before translate: (1, 1) becomes (1*2 + 5, 1*3 + 7) = (7, 10).
    t.scale(2, 3).translate(5, 7);
    CPoint p(1, 1);
    t.transform(p);
    EXPECT_EQ(p, CPoint(7, 10));
    // The inverse is computed in floating point, so the round trip is compared with a tolerance.
    t.inverse().transform(p);
    EXPECT_NEAR(p.x, 1, 1e-12);
    EXPECT_NEAR(p.y, 1, 1e-12);

    CGraphicsTransform r;
    // A 90-degree turn about (10, 10) takes a point 10 to the right of the centre to a point 10
    // below it.
    r.rotate(90, CPoint(10, 10));
    CPoint q(20, 10);
    r.transform(q);
    EXPECT_NEAR(q.x, 10, 1e-9); // clockwise on a y-down screen
    EXPECT_NEAR(q.y, 20, 1e-9);

    CRect rect(0, 0, 10, 20);
    // Transforming a rectangle scales both corners, so (10, 20) becomes (20, 40).
    CGraphicsTransform().scale(2, 2).transform(rect);
    EXPECT_EQ(rect, CRect(0, 0, 20, 40));
    EXPECT_TRUE(CGraphicsTransform().isInvariant());
}

namespace
{
// Increments the caller's counter in its destructor, so a test can see the exact moment the last
// reference is released.
struct Counted : CBaseObject
{
    explicit Counted(int* deaths) : deaths(deaths) {}
    ~Counted() override { ++*deaths; }
    int* deaths;
};
} // namespace

TEST(RefCount, SharedPointerAndForget)
{
    int deaths = 0;
    auto* o = new Counted(&deaths);
    // A freshly created object holds one reference, owned by the creator.
    EXPECT_EQ(o->getNbReference(), 1);
    {
        // Building a SharedPointer from a raw pointer adds a reference instead of adopting the
        // creator's one, so the count becomes 2.
        SharedPointer<Counted> a(o);
        EXPECT_EQ(o->getNbReference(), 2);
        SharedPointer<Counted> b = a;
        EXPECT_EQ(o->getNbReference(), 3);
        // Assigning nullptr releases that pointer's reference at once.
        b = nullptr;
        EXPECT_EQ(o->getNbReference(), 2);
    }
    // Both SharedPointers have gone out of scope, which leaves only the creator's reference.
    EXPECT_EQ(o->getNbReference(), 1);
    // A remember/forget pair leaves the count at 1, so the object survives.
    o->remember();
    o->forget();
    EXPECT_EQ(deaths, 0);
    // This forget releases the last reference, which destroys the object and bumps deaths.
    o->forget();
    EXPECT_EQ(deaths, 1);
    {
        // makeOwned adopts the creation reference, so leaving the scope destroys the object.
        auto p = makeOwned<Counted>(&deaths);
        EXPECT_EQ(p->getNbReference(), 1);
    }
    EXPECT_EQ(deaths, 2);
}

namespace
{
// Counts timer ticks and answers any other message with kMessageUnknown.
struct TimerTarget : CBaseObject
{
    int ticks = 0;
    CMessageResult notify(CBaseObject*, IdStringPtr message) override
    {
        // The message pointer itself is compared with kMsgTimer, not the text it points to.
        if (message != kMsgTimer) return kMessageUnknown;
        ++ticks;
        return kMessageNotified;
    }
};
} // namespace

TEST(Timer, FiresOnTheManualPumpAndStops)
{
    ManualTimerBackend pump;
    // From here on, timers registered through the library fire only from pump.advance.
    setTimerBackend(&pump);
    TimerTarget target;
    auto* timer = new CVSTGUITimer(&target, 30);
    EXPECT_FALSE(timer->isRunning());
    // A timer that has not been started ignores elapsed time.
    pump.advance(100);
    EXPECT_EQ(target.ticks, 0);
    ASSERT_TRUE(timer->start());
    // The interval is 30 ms, so 29 ms is one short and the next 1 ms triggers the first tick.
    pump.advance(29);
    EXPECT_EQ(target.ticks, 0);
    pump.advance(1);
    EXPECT_EQ(target.ticks, 1);
    pump.advance(95); // due at 60, 90, 120
    EXPECT_EQ(target.ticks, 4);
    timer->setFireTime(10); // restarts from now
    pump.advance(10);
    EXPECT_EQ(target.ticks, 5);
    timer->stop();
    pump.advance(100);
    EXPECT_EQ(target.ticks, 5);
    // Once stopped, the timer is no longer registered with the backend.
    EXPECT_EQ(pump.activeTimers(), 0u);

    int calls = 0;
    // This timer fires without a start call. Fifty milliseconds at 5 ms would give ten ticks, but
    // the callback stops it during its second tick.
    auto* lambdaTimer = new CVSTGUITimer(
        [&](CVSTGUITimer* t)
        {
            if (++calls == 2) t->stop(); // stopping from inside its own tick
        },
        5);
    pump.advance(50);
    EXPECT_EQ(calls, 2);
    // Each timer was created with new, so forget releases the creator's reference.
    lambdaTimer->forget();
    timer->forget();
    // Clears the manual backend so it is not used after this test.
    setTimerBackend(nullptr);
}

namespace
{
std::string gExitOrder;
}

TEST(Init, ExitRunsHandlersLastAddedFirstOnce)
{
    gExitOrder.clear();
    int instance = 0;
    // init records the given pointer as the instance handle.
    VSTGUI::init(&instance);
    EXPECT_TRUE(isInitialized());
    EXPECT_EQ(getInstanceHandle(), &instance);
    addExitHandler([] { gExitOrder += "a"; });
    addExitHandler([] { gExitOrder += "b"; });
    // Handlers run newest first, so "b" is written before "a".
    VSTGUI::exit();
    EXPECT_EQ(gExitOrder, "ba");
    EXPECT_FALSE(isInitialized());
    // The first exit emptied the handler list, so a second exit writes nothing.
    VSTGUI::exit();
    EXPECT_EQ(gExitOrder, "ba");
    // Fonts need neither: they work before init and after exit.
    CFontDesc font("Arial", 12);
    EXPECT_NE(font.getPlatformFont(), nullptr);
}

namespace
{
// Appends one letter per call, so the length of gExitOrder counts how many handlers ran.
template <int N> void markExit()
{
    gExitOrder += static_cast<char>('a' + N % 26);
}
// The fold registers markExit<0> up to markExit<N-1> in order, stops at the first refusal, and
// reports whether every one was accepted.
template <int... N> bool addMarkers(std::integer_sequence<int, N...>)
{
    return (addExitHandler(&markExit<N>) && ...);
}
} // namespace

TEST(Init, ExitHandlersAreKeptOnceAndBounded)
{
    gExitOrder.clear();
    // A null handler is refused.
    EXPECT_FALSE(addExitHandler(nullptr));
    EXPECT_TRUE(addExitHandler(&markExit<0>));
    EXPECT_TRUE(addExitHandler(&markExit<1>));
    EXPECT_TRUE(addExitHandler(&markExit<0>)); // again: once, now last added
    VSTGUI::exit();
    // Adding markExit<0> again moved it to newest, so exit runs it before markExit<1>, which gives
    // "ab".
    EXPECT_EQ(gExitOrder, "ab");

    gExitOrder.clear();
    // Fills the list to exactly kMaxExitHandlers entries.
    EXPECT_TRUE(addMarkers(std::make_integer_sequence<int, kMaxExitHandlers>()));
    // With the list full, one more handler is refused.
    EXPECT_FALSE(addExitHandler(&markExit<kMaxExitHandlers>));
    VSTGUI::exit();
    EXPECT_EQ(gExitOrder.size(), std::size_t(kMaxExitHandlers)); // all that were kept, once
    EXPECT_TRUE(addExitHandler(&markExit<kMaxExitHandlers>));    // room again after exit
    // Leaves the handler list empty for later tests.
    VSTGUI::exit();
}

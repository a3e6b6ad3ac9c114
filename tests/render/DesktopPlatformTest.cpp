// The desktop window: surface attributes, its default portrait size, and the
// translation of SDL's input and window events into platform events.

#include <SDL.h>

#include <cmath>

#include "tests/render/RenderHarness.h"

using namespace engine;

namespace kelbotest {
namespace {

using Type = PlatformEvent::Type;

// Feeds hand-made SDL events to the desktop platform and checks which platform events come out,
// then checks the real window: its surface, default size, frame capture and resizing. Most tests
// go through translate, which bypasses SDL's queue, so their outcome does not depend on the window
// system. The platform is shared and remembers held touches, fullscreen and background state, so a
// test that changes these or the window size has to put them back. Tests that open a second window
// must also make the shared context current again.
class DesktopPlatformTest : public ::testing::Test {
protected:
    // Without a GL window the tests are skipped rather than failed; skipping here also keeps the
    // test body from running with a null platform_.
    void SetUp() override {
        platform_ = sharedPlatform();
        if (!platform_) GTEST_SKIP() << "no GL window: " << sharedPlatformError();
    }
    // One SDL event may give no platform event, one, or several in order, so the whole list is
    // returned.
    std::vector<PlatformEvent> translate(const SDL_Event& e) {
        std::vector<PlatformEvent> out;
        platform_->translateEvent(e, out);
        return out;
    }
    static SDL_Event windowEvent(Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        return e;
    }
    // Zero initialisation leaves the device id at 0, an ordinary mouse. Tests that want SDL's
    // touch-generated copy set the id themselves.
    static SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // Only the key code is filled in; the scancode and modifiers stay zero, and a test that needs
    // them sets them on the returned event.
    static SDL_Event key(bool down, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    DesktopPlatform* platform_ = nullptr;
};

TEST_F(DesktopPlatformTest, SurfaceHasTheRequestedAttributes) {
    // SDL reports these for the current context, so the shared one must be current. The sample
    // count starts at -1 because a failed query would otherwise look like the expected 0.
    int r = 0, g = 0, b = 0, a = 0, depth = 0, stencil = 0, samples = -1;
    SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &r);
    SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &g);
    SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &b);
    SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &a);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &samples);
    EXPECT_EQ(r, 8);
    EXPECT_EQ(g, 8);
    EXPECT_EQ(b, 8);
    EXPECT_EQ(a, 8);
    // Depth may exceed the request, as drivers are free to give more bits; the colour and stencil
    // sizes must match exactly.
    EXPECT_GE(depth, 24);
    EXPECT_EQ(stencil, 8);
    EXPECT_EQ(samples, 0);
    EXPECT_EQ(platform_->getGLRenderer()->getStencilBits(), 8);
    EXPECT_STREQ(SDL_GetWindowTitle(platform_->getWindow()), "Kelbo render tests");
    Size frame = platform_->getFrameSize();
    EXPECT_EQ(frame, Size(kFrameW, kFrameH));
    std::printf("context: %s (%s)\n", platform_->getGLDescription().c_str(), platform_->isGLES() ? "ES" : "desktop");
}

TEST_F(DesktopPlatformTest, DefaultWindowIsPhoneShapedAndFitsTheScreenHeight) {
    // Opening a second window makes its context current. Being declared before the second
    // platform, this guard is destroyed after it, and it runs even when an assertion leaves the
    // test early, so later tests get the shared context back.
    struct Restore {
        DesktopPlatform* p;
        ~Restore() { p->makeCurrent(); }
    } restore{platform_};
    DesktopPlatform second;
    second.setHiddenWindow(true);
    // The empty size asks for the default one. With 1000 usable units of height the window may be
    // 800 to 1000 high, and a height of 900 goes with a width of about 416.
    ASSERT_TRUE(second.createWindow("Kelbo", Size(), GLContextAttrs())) << second.getError();
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    Size s = second.getFrameSize();
    EXPECT_LE(s.height, usable.h);
    EXPECT_GE(s.height, usable.h * 0.8f);
    EXPECT_NEAR(s.width / s.height, 640.0f / 1385.0f, 0.01f);
    EXPECT_STREQ(SDL_GetWindowTitle(second.getWindow()), "Kelbo");
    EXPECT_TRUE(SDL_GetWindowFlags(second.getWindow()) & SDL_WINDOW_RESIZABLE);
    EXPECT_TRUE(SDL_GetWindowFlags(second.getWindow()) & SDL_WINDOW_ALLOW_HIGHDPI);
}

TEST_F(DesktopPlatformTest, FrameCaptureChosenBeforeOrAfterTheWindowOpens) {
    struct Restore {
        DesktopPlatform* p;
        ~Restore() { p->makeCurrent(); }
    } restore{platform_};
    EXPECT_TRUE(platform_->getGLRenderer()->isFrameCapture()) << "on by default";
    DesktopPlatform second;
    second.setHiddenWindow(true);
    // There is no window yet at this point, so the choice has to be kept until createWindow
    // applies it. The later call reaches a renderer that is already running.
    second.setFrameCapture(false);
    ASSERT_TRUE(second.createWindow("Kelbo", Size(200, 400), GLContextAttrs())) << second.getError();
    EXPECT_FALSE(second.getGLRenderer()->isFrameCapture());
    second.setFrameCapture(true);
    EXPECT_TRUE(second.getGLRenderer()->isFrameCapture());
}

// Seven events go in and three come out: only a left press, the motion while it is held and its
// release make a touch, with id 0 and unchanged coordinates.
TEST_F(DesktopPlatformTest, MouseBecomesTouchZeroInWindowUnits) {
    std::vector<PlatformEvent> all;
    auto feed = [&](const SDL_Event& e) {
        for (auto& pe : translate(e)) all.push_back(pe);
    };
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 5;
    motion.motion.y = 6;
    feed(motion);  // no button held: no touch
    feed(mouseButton(true, 10, 20));
    motion.motion.x = 30;
    motion.motion.y = 40;
    feed(motion);
    feed(mouseButton(true, 31, 41, SDL_BUTTON_RIGHT));  // other buttons are ignored
    feed(mouseButton(false, 50, 60));
    feed(mouseButton(false, 50, 60));  // a second release without a press
    // The finger sends its own events, so passing on this copy as well would report one touch
    // twice.
    SDL_Event fromTouch = mouseButton(true, 1, 1);
    fromTouch.button.which = SDL_TOUCH_MOUSEID;  // SDL's mouse copy of a finger
    feed(fromTouch);

    struct Expect {
        Type type;
        float x, y;
    };
    const Expect expected[] = {{Type::TouchBegan, 10, 20}, {Type::TouchMoved, 30, 40}, {Type::TouchEnded, 50, 60}};
    // The sizes are compared first, so that the loop cannot index past the expected table.
    ASSERT_EQ(all.size(), std::size(expected));
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].type, expected[i].type) << i;
        EXPECT_EQ(all[i].touchId, 0) << i;
        EXPECT_EQ(all[i].windowPos, Vec2(expected[i].x, expected[i].y)) << i;
    }
}

// Finger 900 takes id 0 and 901 takes 1. Lifting 900 frees 0, which 902 then gets while 901 still
// holds 1, so ids stay small however large SDL's finger numbers are.
TEST_F(DesktopPlatformTest, FingersGetTheLowestFreeTouchIds) {
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    };
    auto a = translate(finger(SDL_FINGERDOWN, 900, 0.5f, 0.25f));
    auto b = translate(finger(SDL_FINGERDOWN, 901, 0.1f, 0.1f));
    auto am = translate(finger(SDL_FINGERMOTION, 900, 0.75f, 0.5f));
    auto au = translate(finger(SDL_FINGERUP, 900, 0.75f, 0.5f));
    auto c = translate(finger(SDL_FINGERDOWN, 902, 0, 0));
    auto stray = translate(finger(SDL_FINGERMOTION, 777, 0, 0));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].type, Type::TouchBegan);
    EXPECT_EQ(a[0].touchId, 0);
    EXPECT_EQ(a[0].windowPos, Vec2(0.5f * kFrameW, 0.25f * kFrameH)) << "fractions of the window";
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].touchId, 1);
    ASSERT_EQ(am.size(), 1u);
    EXPECT_EQ(am[0].type, Type::TouchMoved);
    EXPECT_EQ(am[0].touchId, 0);
    ASSERT_EQ(au.size(), 1u);
    EXPECT_EQ(au[0].type, Type::TouchEnded);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].touchId, 0) << "a freed id is reused";
    EXPECT_TRUE(stray.empty()) << "motion of an unknown finger";
    // Lifts the two fingers still down; otherwise their ids would stay taken in the shared
    // platform for the tests that follow.
    translate(finger(SDL_FINGERUP, 901, 0, 0));
    translate(finger(SDL_FINGERUP, 902, 0, 0));
}

TEST_F(DesktopPlatformTest, BackAndPauseKeysAndFullScreen) {
    struct Case {
        const char* name;
        SDL_Event event;
        std::vector<PlatformEvent> expected;
    };
    auto ev = [](Type t, KeyCode k) {
        PlatformEvent e;
        e.type = t;
        e.key = k;
        return e;
    };
    // The back key is built with its scancode as well as its key code, and it is a release: the
    // table expects KeyReleased for it.
    SDL_Event androidBack = key(false, SDLK_AC_BACK);
    androidBack.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    const Case cases[] = {
        {"escape down", key(true, SDLK_ESCAPE), {ev(Type::KeyPressed, KeyCode::KEY_ESCAPE)}},
        {"escape up", key(false, SDLK_ESCAPE), {ev(Type::KeyReleased, KeyCode::KEY_ESCAPE)}},
        {"escape repeat", key(true, SDLK_ESCAPE, true), {}},
        {"backspace down", key(true, SDLK_BACKSPACE), {ev(Type::KeyPressed, KeyCode::KEY_BACKSPACE)}},
        {"backspace up", key(false, SDLK_BACKSPACE), {ev(Type::KeyReleased, KeyCode::KEY_BACKSPACE)}},
        {"phone back", androidBack, {ev(Type::KeyReleased, KeyCode::KEY_BACK)}},
        {"letter", key(true, SDLK_a), {}},
        {"space", key(true, SDLK_SPACE), {ev(Type::KeyPressed, KeyCode::KEY_SPACE)}},
        {"P", key(false, SDLK_p), {ev(Type::KeyReleased, KeyCode::KEY_P)}},
        {"F11 up", key(false, SDLK_F11), {}},
    };
    for (const Case& c : cases) {
        auto out = translate(c.event);
        ASSERT_EQ(out.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].type, c.expected[i].type) << c.name;
            EXPECT_EQ(int(out[i].key), int(c.expected[i].key)) << c.name;
        }
    }
    // Pins the numeric values, so inserting a key ahead of these in the enum fails here.
    EXPECT_EQ(int(KeyCode::KEY_ESCAPE), 6);
    EXPECT_EQ(int(KeyCode::KEY_BACKSPACE), 7);

    // F11 toggles fullscreen inside the platform and sends nothing on.
    bool before = platform_->isFullscreen();
    // The key press toggles and is swallowed. Each toggle is done twice, so the shared window ends
    // in the mode it started in.
    EXPECT_TRUE(translate(key(true, SDLK_F11)).empty());
    EXPECT_NE(platform_->isFullscreen(), before);
    EXPECT_TRUE(translate(key(true, SDLK_F11)).empty());
    EXPECT_EQ(platform_->isFullscreen(), before);
    // So does Alt+Enter; Enter alone is a key like the others.
    SDL_Event altEnter = key(true, SDLK_RETURN);
    altEnter.key.keysym.mod = KMOD_LALT;
    EXPECT_TRUE(translate(altEnter).empty());
    EXPECT_NE(platform_->isFullscreen(), before);
    EXPECT_TRUE(translate(altEnter).empty());
    EXPECT_EQ(platform_->isFullscreen(), before);
    auto enter = translate(key(true, SDLK_RETURN));
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0].key, KeyCode::KEY_RETURN);
    // Leaving fullscreen can change the window's size, so it is set again, and the window events
    // queued meanwhile are polled away before the next test.
    platform_->setWindowSize(kFrameW, kFrameH);
    std::vector<PlatformEvent> drain;
    platform_->pollEvents(drain);
}

TEST_F(DesktopPlatformTest, TheMouseWheelScrollsAtThePointer) {
    auto wheel = [](float y, int x, int py, bool flipped, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.which = which;
        e.wheel.preciseY = y;
        e.wheel.y = int(y);
        e.wheel.mouseX = x;
        e.wheel.mouseY = py;
        e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        return e;
    };
    auto up = translate(wheel(1, 30, 40, false));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, Type::Scroll);
    EXPECT_FLOAT_EQ(up[0].scroll, 1);
    EXPECT_EQ(up[0].windowPos, Vec2(30, 40));
    // The whole-number field is 0 for half a notch, so -0.5 can only come from the precise one.
    // The flipped direction reverses the sign.
    auto flipped = translate(wheel(0.5f, 1, 2, true));
    ASSERT_EQ(flipped.size(), 1u);
    EXPECT_FLOAT_EQ(flipped[0].scroll, -0.5f);
    EXPECT_TRUE(translate(wheel(0, 1, 2, false)).empty()) << "sideways only";
    EXPECT_TRUE(translate(wheel(1, 1, 2, false, SDL_TOUCH_MOUSEID)).empty()) << "a touch pad's copy";
}

TEST_F(DesktopPlatformTest, WindowLifecycleEvents) {
    struct Case {
        const char* name;
        Uint8 windowEvent;
        std::vector<Type> expected;
    };
    // The order of the rows matters, because the platform remembers whether it is in the
    // background. Hiding an already minimised window sends nothing, and a second restore sends
    // nothing either, so the app never sees the same change twice in a row.
    const Case cases[] = {
        {"minimise", SDL_WINDOWEVENT_MINIMIZED, {Type::EnterBackground}},
        {"hidden while minimised", SDL_WINDOWEVENT_HIDDEN, {}},
        {"restore", SDL_WINDOWEVENT_RESTORED, {Type::EnterForeground}},
        {"restore again", SDL_WINDOWEVENT_RESTORED, {}},
        {"hide", SDL_WINDOWEVENT_HIDDEN, {Type::EnterBackground}},
        {"show", SDL_WINDOWEVENT_SHOWN, {Type::EnterForeground}},
        {"close", SDL_WINDOWEVENT_CLOSE, {Type::Quit}},
        {"resize", SDL_WINDOWEVENT_SIZE_CHANGED, {Type::Resized}},
        {"focus lost", SDL_WINDOWEVENT_FOCUS_LOST, {Type::FocusLost}},
        {"focus gained", SDL_WINDOWEVENT_FOCUS_GAINED, {Type::FocusGained}},
    };
    for (const Case& c : cases) {
        auto out = translate(windowEvent(c.windowEvent));
        ASSERT_EQ(out.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].type, c.expected[i]) << c.name;
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    auto out = translate(quit);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, Type::Quit);

    // A press cut short by minimising is cancelled.
    translate(mouseButton(true, 3, 4));
    // The cancel must come before the background event, so the touch is closed before the app is
    // paused.
    out = translate(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, Type::TouchCancelled);
    EXPECT_EQ(out[1].type, Type::EnterBackground);
    // Brings the shared platform back to the foreground; left in the background, it would swallow
    // the next minimise or hide.
    translate(windowEvent(SDL_WINDOWEVENT_RESTORED));
}

TEST_F(DesktopPlatformTest, ResizingReportsTheNewFrameSize) {
    std::vector<PlatformEvent> out;
    // Takes out events left over from earlier, so that an old resize is not mistaken for the
    // answer to this one.
    platform_->pollEvents(out);
    out.clear();
    platform_->setWindowSize(300, 650);
    // The window system answers asynchronously; poll for a little while.
    bool resized = false;
    // Waits at most 100 times 10 ms, about a second, and stops at the first resize event.
    for (int i = 0; i < 100 && !resized; ++i) {
        SDL_Delay(10);
        platform_->pollEvents(out);
        for (auto& e : out) resized = resized || e.type == Type::Resized;
    }
    EXPECT_TRUE(resized);
    EXPECT_EQ(platform_->getFrameSize(), Size(300, 650));
    int dw = 0, dh = 0;
    // The drawable is measured in pixels and the frame in window units; the two agree here on a
    // display with one pixel per unit.
    platform_->getDrawableSize(dw, dh);
    EXPECT_EQ(dw, 300);
    EXPECT_EQ(dh, 650);
    // Gives the shared window its usual size back, waiting up to about 250 ms, since the other
    // tests compute positions from kFrameW and kFrameH.
    platform_->setWindowSize(kFrameW, kFrameH);
    for (int i = 0; i < 50; ++i) {
        SDL_Delay(5);
        platform_->pollEvents(out);
        if (platform_->getFrameSize() == Size(kFrameW, kFrameH)) break;
    }
    EXPECT_EQ(platform_->getFrameSize(), Size(kFrameW, kFrameH));
}

}  // namespace
}  // namespace kelbotest

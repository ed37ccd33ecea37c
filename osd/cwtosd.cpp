/*
 * Builds the OSD's popups with Xlib, Xft and the Shape extension. Each Show call reads the primary
 * monitor again, makes an override-redirect window with createPopup, sets its shape, and maps it
 * raised through placePopup, which adds the monitor's origin and clamps to what the protocol
 * takes. Text goes through LayoutText, which runs TextToPath twice (measure, then draw into a
 * 1-bit mask) with a LayoutFonts that picks a face for each character. The bar and the colour band
 * keep their windows across calls and are only moved or resized, while the Hide calls and
 * handleDestroyed set the four window handles back to None.
 */
#include "osd/cwtosd.h"

#include "osd/osdchannel.h"
#include "osd/osdfont.h"
#include "osd/pictures.h"
#include "osd/screen.h"

#include <X11/Xatom.h>
#include <X11/Xft/Xft.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Window name that XStoreName gives every popup.
constexpr char kPopupTitle[] = "ZEMU_WIRELESS_OSD";
// Used as res_name in each popup's class hint; res_class is always "OSD".
constexpr char kTextClass[] = "OSDTEXT";
constexpr char kBarClass[] = "OSDBAR";
constexpr char kColorRealClass[] = "OSDCOLOREAL";
constexpr char kSliderClass[] = "OSDCOLOREALSLIDER";
// Both the number of bar rectangles and the highest level; layouts divide the width by 33 so that
// 32 segments and the margins fit.
constexpr int kBarSegments = 32;
// PaintColorBand compares these with the whole notice text to pick a band picture.
constexpr char16_t kColorTemperature[] = u"Color Temperature";
constexpr char16_t kGammaCurve[] = u"Gamma Curve";

// What the X protocol takes: positions are 16-bit signed, sizes 1 to 32767.
int clampPosition(int64_t value)
{
    // For example -40000 becomes -32768.
    return static_cast<int>(std::clamp<int64_t>(value, -32768, 32767));
}

unsigned clampSize(int64_t value)
{
    // Zero or negative sizes become 1, since X takes no window of size 0.
    return static_cast<unsigned>(std::clamp<int64_t>(value, 1, 32767));
}

// The level as the bar and the pointer read it: unsigned, at most 32.
unsigned limitedLevel(int level)
{
    // A negative level wraps to a large unsigned value and so reads as 32; for example -1 gives
    // 32.
    return std::min(static_cast<unsigned>(level), unsigned(kBarSegments));
}

void copyString(char16_t (&target)[CWTOSD::kStringUnits], std::u16string_view text)
{
    // Zero-fill, then copy at most 255 units, so the last unit stays 0 and stringOf always finds
    // an end; a 300-unit text keeps 255.
    std::fill(std::begin(target), std::end(target), char16_t(0));
    std::copy_n(text.begin(), std::min<std::size_t>(text.size(), CWTOSD::kStringUnits - 1), target);
}

std::u16string_view stringOf(const char16_t (&field)[CWTOSD::kStringUnits])
{
    // The length up to the first zero unit.
    return std::u16string_view(field, static_cast<std::size_t>(
                                          std::find(std::begin(field), std::end(field), char16_t(0))
                                          - std::begin(field)));
}

// The code point at text[i] (a surrogate pair counts as one, a lone surrogate is U+FFFD) and the
// number of units it takes.
FcChar32 codePointAt(std::u16string_view text, std::size_t i, std::size_t& units)
{
    const FcChar32 unit = text[i];
    units = 1;
    // A high surrogate followed by a low one; for example D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00
        && text[i + 1] < 0xE000) {
        units = 2;
        return 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    }
    // A lone high or low surrogate.
    if (unit >= 0xD800 && unit < 0xE000)
        return 0xFFFD;
    return unit;
}

}  // namespace

// The fonts of one layout: the notice's face, and for characters it lacks, faces that have them
// at the same size (as the desktop's own text does). All closed when the layout ends.
class LayoutFonts {
public:
    // If the face cannot be opened, m_fonts stays empty and primary() is null, which LayoutText
    // checks before any drawing.
    LayoutFonts(Display* display, std::string family, int cellHeight)
        : m_display(display), m_family(std::move(family)), m_cellHeight(cellHeight)
    {
        if (XftFont* font = openCellHeightFont(display, m_family, cellHeight))
            m_fonts.push_back(font);
    }
    ~LayoutFonts()
    {
        for (XftFont* font : m_fonts)
            XftFontClose(m_display, font);
    }
    LayoutFonts(const LayoutFonts&) = delete;
    LayoutFonts& operator=(const LayoutFonts&) = delete;

    XftFont* primary() const { return m_fonts.empty() ? nullptr : m_fonts.front(); }

    // The open faces are tried in order, primary first; failing that, a face of the same family
    // and height is asked for with a charset of just this character and kept only if it really has
    // the glyph, up to 8 faces in all; otherwise the primary face is used.
    XftFont* fontFor(FcChar32 character)
    {
        for (XftFont* font : m_fonts) {
            if (XftCharExists(m_display, font, character))
                return font;
        }
        if (m_fonts.size() < kMaxFallbacks) {
            FcCharSet* wanted = FcCharSetCreate();
            FcCharSetAddChar(wanted, character);
            XftFont* fallback = openCellHeightFont(m_display, m_family, m_cellHeight, wanted);
            FcCharSetDestroy(wanted);
            if (fallback && XftCharExists(m_display, fallback, character)) {
                m_fonts.push_back(fallback);
                return fallback;
            }
            // A face opened without the glyph is closed at once.
            if (fallback)
                XftFontClose(m_display, fallback);
        }
        return primary();
    }

private:
    static constexpr std::size_t kMaxFallbacks = 8;
    Display* m_display;
    std::string m_family;
    int m_cellHeight;
    std::vector<XftFont*> m_fonts;
};

CWTOSD::CWTOSD(Display* display, Window owner) : m_hInstance(display), m_hWndOwner(owner)
{
    readScreen();
}

CWTOSD::~CWTOSD()
{
    // destroyPopup skips windows that are already None.
    HideBar();
    HideText();
    HideColorReal();
}

void CWTOSD::readScreen()
{
    const ScreenArea area = primaryScreenArea(m_hInstance);
    m_xScreen = area.x;
    m_yScreen = area.y;
    // A monitor reported without a size still gives a 1x1 area.
    m_cxScreen = std::max(area.width, 1);
    m_cyScreen = std::max(area.height, 1);
}

// The window first spans the monitor's size at 0,0 until placePopup moves it; `background` is a
// pixel or a pixmap as backgroundIsPixel says, and a None pixmap leaves the window with no
// background of its own.
Window CWTOSD::createPopup(const char* className, unsigned long background, bool backgroundIsPixel)
{
    Display* display = m_hInstance;
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    // The window manager neither frames nor places an override-redirect window.
    attributes.override_redirect = True;
    attributes.border_pixel = 0;
    unsigned long mask = CWOverrideRedirect | CWBorderPixel;
    if (backgroundIsPixel) {
        attributes.background_pixel = background;
        mask |= CWBackPixel;
    } else {
        attributes.background_pixmap = background;
        mask |= CWBackPixmap;
    }
    const Window window = XCreateWindow(display, RootWindow(display, screen), 0, 0,
                                        clampSize(m_cxScreen), clampSize(m_cyScreen), 0, CopyFromParent,
                                        InputOutput, CopyFromParent, mask, &attributes);
    XStoreName(display, window, kPopupTitle);
    XClassHint hint{};
    hint.res_name = const_cast<char*>(className);
    hint.res_class = const_cast<char*>("OSD");
    XSetClassHint(display, window, &hint);
    // The popups belong to the hidden main window, and are notifications to a compositor.
    XSetTransientForHint(display, window, m_hWndOwner);
    XWMHints hints{};
    // Input hint False asks the window manager never to give the popup focus.
    hints.flags = InputHint;
    hints.input = False;
    XSetWMHints(display, window, &hints);
    // Lets the popup's DestroyNotify reach the program, which handleDestroyed relies on.
    XSelectInput(display, window, StructureNotifyMask);
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom notification = XInternAtom(display, "_NET_WM_WINDOW_TYPE_NOTIFICATION", False);
    XChangeProperty(display, window, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&notification), 1);
    return window;
}

void CWTOSD::placePopup(Window window, int64_t x, int64_t y, int64_t width, int64_t height)
{
    // The sum is made in 64 bits before clamping, so large notice values cannot overflow.
    XMoveResizeWindow(m_hInstance, window, clampPosition(m_xScreen + x), clampPosition(m_yScreen + y),
                      clampSize(width), clampSize(height));
    // Raised on every placement, which keeps the popup on top.
    XMapRaised(m_hInstance, window);
}

void CWTOSD::destroyPopup(Window& window)
{
    if (window != None)
        XDestroyWindow(m_hInstance, window);
    // Handle reset even when already None, so hiding twice does nothing more.
    window = None;
}

void CWTOSD::HideText()
{
    destroyPopup(m_hWndText);
}

void CWTOSD::HideBar()
{
    destroyPopup(m_hWndBar);
}

void CWTOSD::HideColorReal()
{
    destroyPopup(m_hWndColorReal);
    destroyPopup(m_hWndSlider);
}

void CWTOSD::ShowText(std::u16string_view text, uint32_t color, std::u16string_view face, int fontHeight)
{
    // Every notice gets a new text window; the old one goes first.
    HideText();
    readScreen();
    // For example a height of 5000 on a 1080-pixel screen becomes 1080, and 0 becomes 1.
    m_iFontHeight = std::clamp(fontHeight, kMinFontHeight, std::max(kMinFontHeight, m_cyScreen));
    // Only the low 24 bits of the COLORREF are kept.
    m_crColor = color & 0xFFFFFF;
    copyString(m_szFaceName, face);
    copyString(m_szText, text);
    m_hWndText = createPopup(kTextClass, pixelForColorRef(m_hInstance, m_crColor), true);
    // Laid out from the stored copy, so text past 255 units is dropped.
    LayoutText(stringOf(m_szText));
    XFlush(m_hInstance);
}

void CWTOSD::LayoutText(std::u16string_view text)
{
    Display* display = m_hInstance;
    // Starts from an unshaped window.
    XShapeCombineMask(display, m_hWndText, ShapeBounding, 0, 0, None, ShapeSet);
    // Exactly one blank shows nothing at all.
    if (text == u" ") {
        HideText();
        return;
    }
    LayoutFonts fonts(display, osdUtf8(stringOf(m_szFaceName)), m_iFontHeight);
    // A face that cannot be opened removes the popup.
    if (!fonts.primary()) {
        HideText();
        return;
    }
    // Left margin of a 33rd of the width; 58 pixels on a 1920-pixel screen.
    const int x0 = m_cxScreen / 33;
    // First the lines and the last line's advance, then the glyphs into a mask of the window's
    // final size, which becomes the window's shape.
    int advance = TextToPath(None, x0, 0, text, &fonts);
    const int64_t width = m_cxScreen;
    // For example a 40-pixel font over 3 lines gives a 120-pixel mask.
    const int64_t height = int64_t(m_iFontHeight) * m_iLines;
    const Pixmap mask = XCreatePixmap(display, m_hWndText, clampSize(width), clampSize(height), 1);
    GC gc = XCreateGC(display, mask, 0, nullptr);
    // The whole mask is cleared to 0 (hidden) before glyphs set bits to 1.
    XSetForeground(display, gc, 0);
    XFillRectangle(display, mask, gc, 0, 0, clampSize(width), clampSize(height));
    XFreeGC(display, gc);
    // The second pass returns the same advance, since it walks the same text and fonts.
    advance = TextToPath(mask, x0, 0, text, &fonts);
    // Only the glyph pixels remain, filled by the server with the window's background colour.
    XShapeCombineMask(display, m_hWndText, ShapeBounding, 0, 0, mask, ShapeSet);
    // The shape is kept by the server, so the pixmap can go.
    XFreePixmap(display, mask);

    // On a 1920x1080 screen with one line and an advance of 300, x = 1920 - 76 - 300 = 1544 and y
    // = 972; each further line lifts the popup by fontHeight - 10.
    placePopup(m_hWndText, int64_t(m_cxScreen) - m_cxScreen / 25 - advance,
               int64_t(9) * m_cyScreen / 10 - int64_t(m_iLines - 1) * (m_iFontHeight - 10), width, height);
}

int CWTOSD::TextToPath(Pixmap mask, int x0, int y0, std::u16string_view text, LayoutFonts* fonts)
{
    // Reset on each call, so the measuring and drawing passes count alike.
    m_iLines = 1;
    int64_t advance = 0;
    int64_t lineOffset = 0;
    if (text.empty())
        return 0;
    // A 1-bit pixmap needs a bitmap draw; without a mask nothing is drawn.
    XftDraw* draw = mask != None ? XftDrawCreateBitmap(m_hInstance, mask) : nullptr;
    XftColor on{};
    // Pixel 1 sets bits in the mask.
    on.pixel = 1;
    on.color.red = on.color.green = on.color.blue = on.color.alpha = 0xFFFF;
    // Every line uses the primary face's ascent for its baseline, glyphs from fallback faces
    // included.
    const int ascent = fonts->primary()->ascent;
    std::size_t units = 1;
    for (std::size_t i = 0; i < text.size(); i += units) {
        const FcChar32 character = codePointAt(text, i, units);
        // A CR is skipped, so CR LF counts as one line break.
        if (character == '\r')
            continue;
        if (character == '\n') {
            ++m_iLines;
            // Lines are fontHeight - 10 apart; a 40-pixel font gives 30.
            lineOffset += m_iFontHeight - 10;
            advance = 0;
            continue;
        }
        XftFont* font = fonts->fontFor(character);
        XGlyphInfo extents{};
        XftTextExtents32(m_hInstance, font, &character, 1, &extents);
        const int64_t x = x0 + advance;
        const int64_t y = y0 + lineOffset + ascent;
        // Glyphs the mask cannot hold are only measured.
        if (draw && x >= -32768 && x <= 32767 && y >= -32768 && y <= 32767)
            XftDrawString32(draw, &on, font, static_cast<int>(x), static_cast<int>(y), &character, 1);
        // One extra pixel between neighbouring glyphs.
        advance += extents.xOff + 1;
    }
    if (draw)
        XftDrawDestroy(draw);
    // Negative advances give 0; the result stays in int range.
    return static_cast<int>(std::clamp<int64_t>(advance, 0, INT32_MAX / 2));
}

void CWTOSD::ShowBar(int level)
{
    // For example 40 becomes 32, and -5 becomes -1, which removes the bar.
    m_iLevel = std::clamp(level, -1, kBarSegments);
    if (m_iLevel == -1) {
        HideBar();
        return;
    }
    // Level 0 drops the bar so that the code below builds it anew.
    if (m_iLevel == 0)
        HideBar();
    // A bar that is up keeps its shape; only its colour and width change.
    if (m_hWndBar != None) {
        // A kept bar takes the colour of the notice now shown.
        XSetWindowBackground(m_hInstance, m_hWndBar, pixelForColorRef(m_hInstance, m_crColor));
        XClearWindow(m_hInstance, m_hWndBar);
        PlaceBar(m_iLevel);
        XFlush(m_hInstance);
        return;
    }
    readScreen();
    m_hWndBar = createPopup(kBarClass, pixelForColorRef(m_hInstance, m_crColor), true);
    // Only the bar listens for Expose, which handleExpose answers by resizing it.
    XSelectInput(m_hInstance, m_hWndBar, StructureNotifyMask | ExposureMask);
    ShapeBar(m_iLevel);
    PlaceBar(m_iLevel);
    XFlush(m_hInstance);
}

void CWTOSD::ShapeBar(int level)
{
    XShapeCombineMask(m_hInstance, m_hWndBar, ShapeBounding, 0, 0, None, ShapeSet);
    readScreen();
    const int cx = m_cxScreen;
    XRectangle segments[kBarSegments];
    for (int i = 0; i < kBarSegments; ++i) {
        // With a width of 1920, segment 0 spans 58 to 76 and segment 1 spans 116 to 134, each 18
        // pixels wide and 90 high on a 1080-pixel screen.
        const int64_t left = cx / 33 + (int64_t(i) * cx) / 33;
        const int64_t right = (int64_t(i) * cx) / 33 + cx / 25;
        segments[i].x = static_cast<short>(clampPosition(left));
        segments[i].y = 0;
        // A rectangle of width 0 adds nothing to the shape.
        segments[i].width = static_cast<unsigned short>(std::clamp<int64_t>(right - left, 0, 32767));
        segments[i].height = static_cast<unsigned short>(clampSize(m_cyScreen / 12));
    }
    XShapeCombineRectangles(m_hInstance, m_hWndBar, ShapeBounding, 0, 0, segments, kBarSegments, ShapeSet,
                            Unsorted);
    PlaceBar(level);
}

void CWTOSD::PlaceBar(int level)
{
    readScreen();
    // The window's width cuts the shape so that exactly `level` segments show.
    const auto width = static_cast<int64_t>((limitedLevel(level) + 0.9) * m_cxScreen / 33.0);
    // The bar's top lies at 5/6 of the height, 900 on a 1080-pixel screen.
    placePopup(m_hWndBar, 0, int64_t(5) * m_cyScreen / 6, width, m_cyScreen / 12);
}

void CWTOSD::ShowColorReal(std::u16string_view text, int level)
{
    readScreen();
    // Level held to 0 ... 32.
    m_iLevel = static_cast<int>(limitedLevel(level));
    copyString(m_szText, text);
    // While the band is up only the pointer moves; the new text is stored but the band's picture
    // is not changed.
    if (m_hWndColorReal != None) {
        PlaceSlider(m_iLevel);
        XFlush(m_hInstance);
        return;
    }
    // No background until PaintColorBand sets a picture.
    m_hWndColorReal = createPopup(kColorRealClass, None, false);
    m_hWndSlider = createPopup(kSliderClass, None, false);
    PaintColorBand();
    // On 1920x1080 the band is at (58, 720), 1807 wide and 72 high.
    placePopup(m_hWndColorReal, m_cxScreen / 33, int64_t(2) * m_cyScreen / 3, int64_t(16) * m_cxScreen / 17,
               m_cyScreen / 15);
    PaintSlider();
    ShapeSlider();
    PlaceSlider(m_iLevel);
    XFlush(m_hInstance);
}

void CWTOSD::PaintColorBand()
{
    // The band's picture, stretched wider than the band (its right end is cut off by the window's
    // edge); a band of any other name shows nothing of its own.
    const std::u16string_view name = stringOf(m_szText);
    int id = 0;
    if (name == kColorTemperature)
        id = kPictureColorTemperature;
    else if (name == kGammaCurve)
        id = kPictureGammaCurve;
    IndexedPicture picture;
    // An unknown name or a picture that fails to load leaves the band without a background.
    if (id == 0 || !loadOsdPicture(id, picture))
        return;
    const Pixmap pixmap = makePicturePixmap(m_hInstance, picture,
                                            static_cast<int>(m_cxScreen * 32.0 / 33.0), m_cyScreen / 15);
    if (pixmap == None)
        return;
    XSetWindowBackgroundPixmap(m_hInstance, m_hWndColorReal, pixmap);
    // The server keeps its own reference to a background pixmap, so it can be freed here.
    XFreePixmap(m_hInstance, pixmap);
}

void CWTOSD::PaintSlider()
{
    IndexedPicture picture;
    if (!loadOsdPicture(kPicturePointer, picture))
        return;
    // The pointer keeps the picture's own size.
    const Pixmap pixmap = makePicturePixmap(m_hInstance, picture, picture.width, picture.height);
    if (pixmap == None)
        return;
    XSetWindowBackgroundPixmap(m_hInstance, m_hWndSlider, pixmap);
    XFreePixmap(m_hInstance, pixmap);
}

void CWTOSD::ShapeSlider()
{
    // An arrowhead with its tip at (14, 2), filled by the even-odd rule.
    XPoint points[] = {{1, 32}, {14, 2}, {28, 32}, {15, 22}, {14, 22}};
    // The region lies within the window's top-left 29x33 pixels; the rest of the 100x100 window
    // stays hidden.
    Region region = XPolygonRegion(points, 5, EvenOddRule);
    XShapeCombineRegion(m_hInstance, m_hWndSlider, ShapeBounding, 0, 0, region, ShapeSet);
    XDestroyRegion(region);
}

void CWTOSD::PlaceSlider(int level)
{
    const unsigned l = limitedLevel(level);
    // The tip, at x 14 inside the window, lands one pixel left of (level + 1) * width / 33; for
    // level 0 on 1920x1080 the window is at (43, 788), 4 pixels above the band's bottom.
    const int64_t x = (int64_t(l + 1) * m_cxScreen) / 33 - 15;
    const int64_t y = int64_t(2) * m_cyScreen / 3 + m_cyScreen / 15 - 4;
    placePopup(m_hWndSlider, x, y, 100, 100);
}

void CWTOSD::handleExpose(Window window)
{
    // Only the geometry: raising here could fight another window that raises itself.
    if (window == m_hWndBar && window != None) {
        // The same width as PlaceBar gives.
        const auto width = static_cast<int64_t>((limitedLevel(m_iLevel) + 0.9) * m_cxScreen / 33.0);
        XResizeWindow(m_hInstance, window, clampSize(width), clampSize(m_cyScreen / 12));
    }
}

void CWTOSD::handleDestroyed(Window window)
{
    // A None window matches no handle.
    for (Window* handle : {&m_hWndText, &m_hWndBar, &m_hWndColorReal, &m_hWndSlider}) {
        if (window != None && *handle == window)
            *handle = None;
    }
}

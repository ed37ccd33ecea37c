#pragma once
// class CWTOSD: every popup the OSD program shows, as plain X windows: the text popup, the level
// bar, and the colour band with its pointer. Each popup is an override-redirect window (no frame,
// no taskbar entry, never focused), kept on top by raising it whenever it is shown, and shaped
// with the Shape extension so that only the glyphs, the bar's segments or the arrowhead appear;
// the server fills them from the window's background (a colour or a picture), so nothing is
// painted by hand. Positions and sizes follow the primary monitor's size, read again whenever a
// popup is created, shaped or placed; values from a notice are clamped before they reach the
// server. Only the OSD's one thread uses it.

#include <X11/Xlib.h>

#include <cstdint>
#include <string>

class LayoutFonts;

class CWTOSD {
public:
    // `owner` is the program's hidden main window.
    CWTOSD(Display* display, Window owner);
    virtual ~CWTOSD();
    CWTOSD(const CWTOSD&) = delete;
    CWTOSD& operator=(const CWTOSD&) = delete;

    // Builds the text popup anew for `text` in `color` (a COLORREF), font `face` at `fontHeight`.
    void ShowText(std::u16string_view text, uint32_t color, std::u16string_view face, int fontHeight);
    // Shows `level` segments of the bar (0-32), rebuilds it for 0, removes it for -1.
    void ShowBar(int level);
    // Shows the band named `text` with its pointer at `level`, or only moves the pointer when the
    // band is up.
    void ShowColorReal(std::u16string_view text, int level);
    void HideText();
    void HideBar();
    void HideColorReal();
    bool hasTextWindow() const { return m_hWndText != None; }

    // An Expose event of one of the popups: a repaint of the bar re-applies its width.
    void handleExpose(Window window);
    // A popup was destroyed (by this program or by another client): its handle is cleared, so
    // that nothing is asked of a window that no longer exists.
    void handleDestroyed(Window window);

    // A notice's font height is held to 1 ... the screen's height in pixels before the font is
    // built: a cell taller than the screen shows nothing more, and costs glyphs of that size.
    static constexpr int kMinFontHeight = 1;
    static constexpr int kStringUnits = 256;

private:
    void readScreen();
    Window createPopup(const char* className, unsigned long background, bool backgroundIsPixel);
    // x, y relative to the primary monitor; clamped into what the server takes.
    void placePopup(Window window, int64_t x, int64_t y, int64_t width, int64_t height);
    void destroyPopup(Window& window);

    void LayoutText(std::u16string_view text);
    // Draws the text glyph by glyph into `mask` from (x0, y0), the top of the first line's cell,
    // each glyph one pixel after the previous one's advance; a line feed starts a new line, a
    // carriage return is skipped. Returns the last line's advance and counts the lines in
    // m_iLines. With no mask it only measures.
    int TextToPath(Pixmap mask, int x0, int y0, std::u16string_view text, LayoutFonts* fonts);
    void ShapeBar(int level);
    void PlaceBar(int level);
    void ShapeSlider();
    void PlaceSlider(int level);
    void PaintColorBand();
    void PaintSlider();

    Window m_hWndText = None;
    Window m_hWndBar = None;
    Window m_hWndColorReal = None;
    Window m_hWndSlider = None;
    int m_cxScreen = 0;
    int m_cyScreen = 0;
    int m_xScreen = 0;  // origin of the primary monitor on the X screen
    int m_yScreen = 0;
    Display* m_hInstance;  // the program's connection: windows and pictures
    Window m_hWndOwner;
    char16_t m_szFaceName[kStringUnits] = {};
    char16_t m_szText[kStringUnits] = {};
    int m_iFontHeight = 0;
    int m_iLevel = 0;
    uint32_t m_crColor = 0;
    int m_iLines = 0;
};

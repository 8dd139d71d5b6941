// System metrics, the icon metrics of WIN.INI [Desktop], the system colours of WIN.INI [colors]
// with their brushes, and the bell.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "gdi/gdi.h"
#include "host/application.h"
#include "kernel/kernel.h"
#include "user/guarded_p.h"
#include "user/metrics_p.h"
#include "user/window_p.h"

namespace user {
namespace {

// Answers colour, metric and parameter queries from three sources: WIN.INI text, the Qt screen and
// style, and fixed numbers. A colour is read from the profile at its first use, kept in one shared
// cache, and turned into a brush only when sysColorBrush is asked for it. forgetSysColors empties
// that cache, and until it runs, changed [colors] entries do not show. Icon spacing and the icon
// title font are not cached here but read again at each call.
struct SysColor {
  const char* key;
  COLORREF fallback;
};

// WIN.INI [colors] names and the classic default scheme.
constexpr std::array<SysColor, 21> kColors = {{
    {"Scrollbar", RGB(192, 192, 192)},     {"Background", RGB(192, 192, 192)},
    {"ActiveTitle", RGB(0, 0, 128)},       {"InactiveTitle", RGB(255, 255, 255)},
    {"Menu", RGB(255, 255, 255)},          {"Window", RGB(255, 255, 255)},
    {"WindowFrame", RGB(0, 0, 0)},         {"MenuText", RGB(0, 0, 0)},
    {"WindowText", RGB(0, 0, 0)},          {"TitleText", RGB(255, 255, 255)},
    {"ActiveBorder", RGB(192, 192, 192)},  {"InactiveBorder", RGB(192, 192, 192)},
    {"AppWorkspace", RGB(255, 255, 255)},  {"Hilight", RGB(0, 0, 128)},
    {"HilightText", RGB(255, 255, 255)},   {"ButtonFace", RGB(192, 192, 192)},
    {"ButtonShadow", RGB(128, 128, 128)},  {"GrayText", RGB(128, 128, 128)},
    {"ButtonText", RGB(0, 0, 0)},          {"InactiveTitleText", RGB(0, 0, 0)},
    {"ButtonHilight", RGB(255, 255, 255)},
}};

struct ColorCache {
  // An empty optional means "not read yet". A plain 0 could not say that, as it is also black, the
  // colour of WindowText.
  std::array<std::optional<COLORREF>, kColors.size()> colors;
  std::array<HBRUSH, kColors.size()> brushes{};
  std::vector<HBRUSH> retired;  // brushes of colours since changed, which handlers may still hold
};

// NOTE: never destroyed, as the brushes it shares live as long as the program.
ColorCache& cache() {
  static ColorCache* c = new ColorCache;
  return *c;
}

// "r g b" with each value 0-255; anything else is not a colour.
std::optional<COLORREF> parseColor(const char* text) {
  int r = -1, g = -1, b = -1;
  char rest = 0;
  // The trailing %c catches leftovers: "0 0 128" converts 3 items and passes, "0 0 128 x" converts
  // 4 and "0 0" only 2, so both are refused. Trailing blanks are skipped and do no harm.
  if (std::sscanf(text, "%d %d %d %c", &r, &g, &b, &rest) != 3) return std::nullopt;
  if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) return std::nullopt;
  return RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b));
}

COLORREF readColor(std::size_t i) {
  char value[64] = {0};
  GetProfileString("colors", kColors[i].key, "", value, sizeof value);
  // Text that parseColor refuses gives the classic default, so a bad entry affects its own colour
  // alone.
  return parseColor(value).value_or(kColors[i].fallback);
}

int logPixelsY() {
  // The application object has to exist before the screen is asked for; the style and size helpers
  // below keep the same order.
  host::ensureApplication();
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? qRound(s->logicalDotsPerInchY()) : 96;
}

int styleMetric(QStyle::PixelMetric m, int fallback) {
  host::ensureApplication();
  QStyle* s = QApplication::style();
  return s ? s->pixelMetric(m) : fallback;
}

QSize screenSize() {
  host::ensureApplication();
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().size() : QSize(1024, 768);
}

int iconSpacing(bool vertical) {
  return static_cast<int>(vertical ? GetProfileInt("Desktop", "IconVerticalSpacing", 72)
                                   : GetProfileInt("Desktop", "IconSpacing", 75));
}

void iconTitleFont(LOGFONT* lf) {
  *lf = LOGFONT{};
  char face[LF_FACESIZE] = {0};
  GetProfileString("Desktop", "IconTitleFaceName", "MS Sans Serif", face, sizeof face);
  int points = static_cast<int>(GetProfileInt("Desktop", "IconTitleSize", 8));
  // A zero or negative size would turn the height below into zero or a positive number, which GDI
  // reads as "default" or as a cell height.
  if (points <= 0) points = 8;
  // Points to pixels, with 36 added to round to the nearest: 8 points at 96 dpi give (768 + 36) /
  // 72 = 11, stored as -11. The minus sign asks for a character height instead of a cell height.
  lf->lfHeight = static_cast<SHORT>(-((points * logPixelsY() + 36) / 72));
  lf->lfWeight = FW_NORMAL;
  lf->lfCharSet = ANSI_CHARSET;
  lf->lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  std::memcpy(lf->lfFaceName, face, sizeof face);  // face is NUL-terminated within its size
}

}  // namespace

HBRUSH sysColorBrush(int index) {
  // classBrush passes a class's background value minus one, so its accepted values 1 to 21 land on
  // 0 to 20, exactly the range of kColors. The two limits must change together.
  if (index < 0 || index >= static_cast<int>(kColors.size())) return nullptr;
  auto& c = cache();
  auto i = static_cast<std::size_t>(index);
  // Made once per colour and then shared by all callers, so a caller must not delete it. If
  // creation gives null, the slot stays empty and the next call tries again.
  if (!c.brushes[i]) c.brushes[i] = CreateSolidBrush(GetSysColor(index));
  return c.brushes[i];
}

QColor sysQColor(int index) {
  COLORREF c = GetSysColor(index);
  // COLORREF keeps red in its low byte, unlike Qt's packed colours, so the channels are passed one
  // by one.
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Brushes handed out before stay valid (a handler may still hold one); new ones follow the new
// colours.
void forgetSysColors() {
  auto& c = cache();
  // Colours must go along with the brushes: sysColorBrush builds from GetSysColor, and a kept
  // value would bring the old colour back in a new brush.
  for (auto& v : c.colors) v.reset();
  for (auto& b : c.brushes) {
    if (b) c.retired.push_back(b);
    b = nullptr;
  }
}

}  // namespace user

COLORREF GetSysColor(int nIndex) {
  // An index out of range gives 0, which a caller cannot tell from black.
  if (nIndex < 0 || nIndex >= static_cast<int>(user::kColors.size())) return 0;
  auto& slot = user::cache().colors[static_cast<std::size_t>(nIndex)];
  if (!slot) slot = user::readColor(static_cast<std::size_t>(nIndex));
  return *slot;
}

BOOL SystemParametersInfo(UINT uAction, UINT uParam, LPVOID lpvParam, UINT) {
  return user::guarded<BOOL>(FALSE, [&] {
    switch (uAction) {
      case SPI_ICONHORIZONTALSPACING:
      case SPI_ICONVERTICALSPACING: {
        bool vertical = uAction == SPI_ICONVERTICALSPACING;
        // The pointer picks the direction: with one, the current spacing is stored through it and
        // uParam is ignored; without one, uParam is written to WIN.INI as the new spacing.
        if (lpvParam) {
          *static_cast<int*>(lpvParam) = user::iconSpacing(vertical);
          return TRUE;
        }
        char value[16];
        std::snprintf(value, sizeof value, "%u", uParam);
        return WriteProfileString("Desktop", vertical ? "IconVerticalSpacing" : "IconSpacing", value);
      }
      case SPI_GETICONTITLELOGFONT:
        // The caller states the size of its structure, and any other size is refused before
        // anything is written to it.
        if (!lpvParam || uParam != sizeof(LOGFONT)) return FALSE;
        user::iconTitleFont(static_cast<LOGFONT*>(lpvParam));
        return TRUE;
      case SPI_GETICONTITLEWRAP:
        if (!lpvParam) return FALSE;
        *static_cast<BOOL*>(lpvParam) = TRUE;
        return TRUE;
      default:
        return FALSE;
    }
  });
}

int GetSystemMetrics(int nIndex) {
  return user::guarded<int>(0, [&] {
    switch (nIndex) {
      case SM_CXSCREEN:
      case SM_CXFULLSCREEN:
        return user::screenSize().width();
      case SM_CYSCREEN:
        return user::screenSize().height();
      case SM_CYFULLSCREEN:
        // The full-screen client height leaves out the title bar: a 768-pixel screen with the
        // fallback of 20 gives 748. The width above loses nothing.
        return user::screenSize().height() - user::styleMetric(QStyle::PM_TitleBarHeight, 20);
      case SM_CXVSCROLL:
      case SM_CXHSCROLL:
      case SM_CYHSCROLL:
      case SM_CYVSCROLL:
      case SM_CYVTHUMB:
      case SM_CXHTHUMB:
        return user::styleMetric(QStyle::PM_ScrollBarExtent, 16);
      case SM_CYCAPTION:
      case SM_CXSIZE:
      case SM_CYSIZE:
        return user::styleMetric(QStyle::PM_TitleBarHeight, 20);
      case SM_CXBORDER:
      case SM_CYBORDER:
        return 1;
      case SM_CXDLGFRAME:
      case SM_CYDLGFRAME:
        return user::styleMetric(QStyle::PM_DefaultFrameWidth, 2) + 2;
      case SM_CXFRAME:
      case SM_CYFRAME:
        // One pixel more than the dialog frame: with the fallback width of 2 this gives 5 against
        // 4.
        return user::styleMetric(QStyle::PM_DefaultFrameWidth, 2) + 3;
      case SM_CXICON:
      case SM_CYICON:
      case SM_CXCURSOR:
      case SM_CYCURSOR:
        return 32;
      case SM_CYMENU:
        return user::styleMetric(QStyle::PM_MenuBarItemSpacing, 0) + 20;
      case SM_MOUSEPRESENT:
        return TRUE;
      case SM_SWAPBUTTON:
        return FALSE;
      case SM_CXMIN:
      case SM_CXMINTRACK:
        return 100;
      case SM_CYMIN:
      case SM_CYMINTRACK:
        return 24;
      case SM_CXDOUBLECLK:
      case SM_CYDOUBLECLK:
        return 4;
      case SM_CXICONSPACING:
        return user::iconSpacing(false);
      case SM_CYICONSPACING:
        return user::iconSpacing(true);
      default:
        return 0;
    }
  });
}

void MessageBeep(UINT) {
  // The lambda's 0 only gives guarded a value to return; it is dropped here.
  user::guarded<int>(0, [] {
    host::ensureApplication();
    QApplication::beep();
    return 0;
  });
}

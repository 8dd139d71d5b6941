// Device contexts behind HDC, for the window module (BeginPaint, GetDC, WM_DRAWITEM,
// WM_CTLCOLOR) and for tests that draw on an image. Coordinates given here are device pixels.
// Private to the gdi module: its own sources and tests include this, and so do those named below.
// Also included by: platform/user, tests/platform/user, tests/platform/shell, tests/pelmora/view.
#pragma once

#include <QColor>
#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QRegion>
#include <QSize>

#include "gdi/gdi.h"

namespace gdi {

// A DC drawing on `device` (a widget inside its paint event, or an image) through a painter the
// DC owns; `clip` limits drawing and GetClipBox (BeginPaint passes the invalid region), an empty
// region meaning the whole device. Released with releaseDC, which ends the painter.
HDC createDC(QPaintDevice* device, const QRegion& clip = QRegion());
// A DC drawing through a painter that is already active (a control's own paint event). The
// painter's state is saved here and restored by releaseDC; the painter stays the caller's.
HDC createDC(QPainter* painter, const QRegion& clip = QRegion());
// A DC with nothing to draw on: a client DC taken outside a paint event, which the programs use
// to map points and measure text. Mapping, fonts and measuring work; drawing calls draw nothing.
// `size` is the client area (GetClipBox); `metrics` the device whose resolution fonts follow
// (the widget), or the primary screen when null.
HDC createMeasureDC(QSize size, QPaintDevice* metrics = nullptr);
// Frees the DC (and ends the painter it owns); false for a handle that is not a live DC.
bool releaseDC(HDC hdc);

// The painter of a drawing DC, nullptr for a measuring DC or an unknown handle.
QPainter* painterOf(HDC hdc);

// What a handler left in a DC, read back by the window module (WM_CTLCOLOR): text colour,
// background colour and mode (TRANSPARENT or OPAQUE), the selected font.
QColor textColorOf(HDC hdc);
QColor bkColorOf(HDC hdc);
int bkModeOf(HDC hdc);
QFont fontOf(HDC hdc);

// The Qt font an HFONT stands for (WM_SETFONT on controls, dialog base units); the system font
// for NULL or an unknown handle.
QFont qfontOf(HFONT font);
// The colour of a solid brush; an invalid QColor for NULL_BRUSH, NULL or an unknown handle.
QColor brushColorOf(HBRUSH brush);

// COLORREF to QColor and back.
QColor toQColor(COLORREF color);
COLORREF toColorRef(const QColor& color);

}  // namespace gdi

// How the form models look on a screen: twips to pixels at the window scale,
// the game's fonts mapped to fonts this system has, and colours.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QtGlobal>
#include <algorithm>

#include "core/field.h"
#include "ui/form.h"

namespace korval {

// The scales the game offers; 1 pixel is 15 twips at scale 1.
inline constexpr double kScales[] = {1.0, 1.5, 2.0, 2.5, 3.0};

// The largest scale whose board (418 pixels high at scale 1) takes at most
// 85 % of `availableHeight` logical pixels; never below 1.
double ChooseScale(int availableHeight);

inline int Px(int twips, double scale) { return qRound(twips * scale / 15.0); }
inline int Twips(double pixels, double scale) { return qRound(pixels * 15.0 / scale); }

// The pixel rectangle of a control: each edge rounded on its own, so that
// neighbours that touch in twips touch on the screen too.
QRect ControlRect(const Control& c, double scale);
QRect ControlRect(int left, int top, int width, int height, double scale);

// The width of a control's sunken edge: whole pixels, never wider than the
// scale makes it, so that the text inside keeps its room.
inline int BorderWidth(double scale) { return std::max(1, static_cast<int>(scale)); }

// A label's text as the window shows it: a parenthesis keeps to the word it
// encloses, so that a wrapped line never breaks inside "( EMPRÉSTIMO )".
QString KeepParenthesesWhole(const QString& text);

// The room a text keeps from the edges of its bordered box or text box.
inline int TextPadding(double scale) { return std::max(2, qRound(3 * scale)); }

// A font of the models at the window scale. Point sizes are those of a
// 96 dpi screen whose pixel is 15 twips, so text fits its box at any scale.
QFont MakeFont(const Font& font, bool underline, double scale);
int FontPixelSize(double points, double scale);

// The contrast ratio of two colours (1 to 21), as accessibility guides measure it.
double ContrastRatio(QColor a, QColor b);
// The colour a text of `fore` is drawn in on `back`: itself where the pair
// reads at `ratio` or better, else the same hue made lighter or darker,
// away from the background first, until it does.
QColor ReadableOn(QColor fore, QColor back, double ratio = 3.0);
// The grey that greyed-out text takes on `back`: the usual mid grey where
// it reads, else the nearest grey that reaches a ratio of 4.5.
QColor DisabledTextOn(QColor back);

inline QColor ToQColor(Color c) { return QColor(static_cast<QRgb>(0xFF000000u | (c & 0xFFFFFFu))); }

}  // namespace korval

// The widgets the game paints itself: a form's background with its picture,
// pictures and picture strips, lines and shapes.
#pragma once

#include <QColor>
#include <QLineF>
#include <QPushButton>
#include <QWidget>
#include <string>

namespace korval {

// A form's inside: its back colour with its picture painted over it.
class FormCanvas : public QWidget {
public:
    FormCanvas(double scale, QWidget* parent);
    void SetLook(QColor back, const std::string& picture);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double scale_;
    QColor back_;
    std::string picture_;
};

// A picture control: one cell of a picture strip, over its back colour
// unless it lets the form show through.
class PictureWidget : public QWidget {
public:
    PictureWidget(double scale, QWidget* parent);
    void SetLook(const std::string& picture, int cell, bool opaque, QColor back, bool border);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double scale_;
    std::string picture_;
    int cell_ = -1;
    bool opaque_ = false;
    QColor back_;
    bool border_ = false;
};

// A line or a shape. They take no pointer events: what lies under them gets
// the clicks, as players expect of a marker drawn over a picture.
class GraphicWidget : public QWidget {
public:
    explicit GraphicWidget(QWidget* parent);
    // A line from `from` to `to`, in this widget's pixels.
    void SetLine(QLineF line, QColor color, double width);
    // A rectangle filling the widget; `fillAlpha` 0 leaves it hollow.
    void SetShape(QColor border, QColor fill, int fillAlpha, double width);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool isLine_ = true;
    QLineF line_;
    QColor pen_;
    QColor fill_;
    int fillAlpha_ = 0;
    double width_ = 1;
};

// A push button whose caption wraps onto more lines when the button is
// narrow, as the game's buttons do ("Efet. &Preg." on two lines).
class GameButton : public QPushButton {
public:
    GameButton(double scale, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double scale_;
};

}  // namespace korval

#pragma once

namespace korvane7 {

// A cursor over a grid of list cells: moves right by spaceX and wraps at cutLineX.
class ListPosition {
public:
    ListPosition(double initX, double initY, double spaceX, double spaceY, double cutLineX)
        : initX(initX), initY(initY), x(initX), y(initY), spaceX(spaceX), spaceY(spaceY), cutLineX(cutLineX) {}

    void next();

    double initX, initY;
    double x, y;
    double spaceX, spaceY;
    double cutLineX;
    bool isNextLine = false;
};

} // namespace korvane7

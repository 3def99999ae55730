#pragma once

#include "engine/draw/svg/SvgNodes.h"

/// Reading the values of attributes: numbers, lengths, colours, references, transforms and path data.
namespace velmora::svg {

bool IsSpace(char c);
std::string_view Trim(std::string_view text);

/// All the numbers of a list, or nothing if any is not one.
std::optional<std::vector<float>> NumbersOf(std::string_view text);

struct Length {
    float value = 0;
    bool percent = false;
};

std::optional<Length> LengthOf(std::string_view text);
std::optional<float> NumberOf(std::string_view text);
/// Opacities and offsets: a fraction or a percentage.
std::optional<float> FractionOf(std::string_view text);
/// 0xRRGGBBAA.
std::optional<std::uint32_t> ColourOf(std::string_view text);
/// "url(#id)" gives the id.
std::optional<std::string_view> ReferenceOf(std::string_view text);
std::optional<cairo_matrix_t> TransformOf(std::string_view text);

/// Path data as moves, lines and cubic curves, which are all that painting needs.
class PathMaker {
public:
    PathMaker(std::vector<std::uint8_t>& operations, std::vector<float>& points)
        : _operations(operations), _points(points) {}

    void Move(float x, float y) {
        Add(MoveTo, {x, y});
        _x = _startX = x;
        _y = _startY = y;
    }
    void Line(float x, float y) {
        Add(LineTo, {x, y});
        _x = x;
        _y = y;
    }
    void Curve(float x1, float y1, float x2, float y2, float x, float y) {
        Add(CurveTo, {x1, y1, x2, y2, x, y});
        _x = x;
        _y = y;
    }
    void Quadratic(float qx, float qy, float x, float y) {
        Curve(_x + 2.f / 3 * (qx - _x), _y + 2.f / 3 * (qy - _y), x + 2.f / 3 * (qx - x), y + 2.f / 3 * (qy - y), x, y);
    }
    void ClosePath() {
        _operations.push_back(Close);
        _x = _startX;
        _y = _startY;
    }

    /// An elliptical arc from the current point, in curves of at most a quarter turn each.
    void Arc(float rx, float ry, float degrees, bool large, bool sweep, float x, float y);

    float X() const { return _x; }
    float Y() const { return _y; }

private:
    void Add(Operation operation, std::initializer_list<float> points) {
        _operations.push_back(operation);
        _points.insert(_points.end(), points);
    }

    std::vector<std::uint8_t>& _operations;
    std::vector<float>& _points;
    float _x = 0, _y = 0, _startX = 0, _startY = 0;
};

/// Keeps what was read before a fault, as a picture with a broken path should still show the rest.
void ReadPathData(std::string_view data, PathMaker& path);

}  // namespace velmora::svg

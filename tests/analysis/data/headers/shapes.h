// Shapes of a small drawing library: class heads with base lists, nested classes,
// enumerations and type aliases, as a hand-written header has them.
#ifndef SHAPES_H
#define SHAPES_H

#include <string>
#include <vector>

typedef unsigned long ShapeId;
typedef struct PointTag {
    int x;
    int y;
} Point;

// Unscoped, so RED, GREEN and BLUE are 0, 1 and 2 and their names belong to the surrounding scope.
enum Colour { RED, GREEN, BLUE };

// Needed ahead of Shape because draw() takes a Visitor reference; the definition can wait until
// the shapes it mentions are known.
class Visitor;

class Shape {
public:
    enum Kind { round, square };
    typedef std::vector<Point> Points;

    Shape();
    virtual ~Shape();
    virtual void draw(Visitor& visitor) const = 0;
    ShapeId id() const { return id_; }

    class Style {
    public:
        Colour line;
        Colour fill;
    };

protected:
    // Derived shapes reach the style directly, but the id below only through id().
    Style style_;

private:
    ShapeId id_;
};

class Circle : public Shape {
public:
    explicit Circle(double radius);
    void draw(Visitor& visitor) const override;

private:
    double radius_;
};

class Rectangle : public Shape, protected virtual Named {
public:
    Rectangle(double width, double height);
    void draw(Visitor& visitor) const override;

    class Corner {
    public:
        Point at;
        class Rounding {
            int radius;
        };
    };

private:
    double width_, height_;
};

class Visitor {
public:
    virtual ~Visitor() = default;
    // There is one overload for each concrete shape. Another pure one added here makes every
    // visitor abstract until it implements it.
    virtual void visit(const Circle& circle) = 0;
    virtual void visit(const Rectangle& rectangle) = 0;
};

#endif

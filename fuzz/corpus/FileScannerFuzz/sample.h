// A header with a bit of every kind of token.
#pragma once
#include <cstdint>

namespace sample {

/** A documented class. */
class Widget : public Base {
public:
    Widget(int a, const char* b = "x\"y", char c = '\'');
    ~Widget();
    virtual int size() const { return a_ >= 0 ? a_ : -a_; }
    //## modelyard: verbatim begin
    int verbatim[3] = {1, 2, 3};
    //## modelyard: verbatim end
    //## modelyard: initial values
private:
    int a_ = 0x1F; // line comment \
       continued
    double d_ = 3.5e10;
    /* unclosed at the end? no */
};

}  // namespace sample

#define LONG_MACRO(x) \
    do { (x)++; x += 2; x != 3 || x::y; } while (0)

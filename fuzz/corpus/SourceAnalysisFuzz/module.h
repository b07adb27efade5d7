//## modelyard module: m
//: text
#ifndef M_H
#define M_H
#ifndef O_H
#include "o.h"
#endif
//+ one
//. two
int f(int a) { return a; }
namespace n {
/* c */
}
#endif

/* Gives the analysis members, an inner class and a conditional field. */
class Shape : public Base {
public:
  int a, b;
  Shape(int w);
  virtual void draw() const { paint(); }
  class Inner { int x; };
#if X
  long y;
#endif
};

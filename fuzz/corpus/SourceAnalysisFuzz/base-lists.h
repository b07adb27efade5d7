/* Gives the analysis a class with mixed base specifiers and nested declarations. */
class A : public B, protected virtual ::C, private D<int, E<F>> {
  template <typename T> class In : public Box<T> { T t; };
  typedef unsigned long Id;
  enum K { a, b };
  int x[] = {1, 2};
  String[] names;
  static class S { };
};

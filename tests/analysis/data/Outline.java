package fixtures.shapes;

public interface Outline extends Comparable<Outline>, java.io.Serializable {
    double PI_ISH = 3.0;

    double area();

    default boolean isLargerThan(Outline other) {
        return area() > other.area();
    }

    static Outline unit() {
        return () -> 1.0;
    }

    @Override
    default int compareTo(Outline other) {
        return Double.compare(area(), other.area());
    }
}

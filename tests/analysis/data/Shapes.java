// Small sources compiled by the class-file tests: generics, inner classes, lambdas,
// enums, interfaces with default methods, and constants of every kind.
package fixtures.shapes;

import java.io.IOException;
import java.util.ArrayList;
import java.util.List;
import java.util.function.Function;

public class Shapes<T extends Comparable<T>> implements Iterable<T> {
    public static final long BIG = 9876543210L;
    public static final double RATIO = 0.25;
    public static final float SCALE = 1.5f;
    public static final int NEGATIVE = -7;
    public static final String GREETING = "hello";
    public static final char LETTER = 'a';
    private final List<T> items = new ArrayList<>();
    protected int[][] grid;

    public Shapes() {
    }

    public Shapes(int capacity) throws IOException, InterruptedException {
        if (capacity < 0)
            throw new IOException("negative " + capacity);
    }

    public void add(T item) {
        items.add(item);
    }

    public <R> List<R> mapAll(Function<? super T, ? extends R> mapping) {
        List<R> result = new ArrayList<>();
        items.forEach(item -> result.add(mapping.apply(item)));
        return result;
    }

    public static String describe(Object... parts) {
        return "parts: " + parts.length;
    }

    @Override
    public java.util.Iterator<T> iterator() {
        return items.iterator();
    }

    // An inner class, a nested class and an anonymous class.
    public class Cursor {
        int position;

        T current() {
            return items.get(position);
        }
    }

    static class Counter {
        static int created;

        static {
            created = 0;
        }
    }

    Runnable printer() {
        return new Runnable() {
            @Override
            public void run() {
                System.out.println(items.size());
            }
        };
    }
}

package fixtures.shapes;

public enum Colour {
    RED(255, 0, 0),
    GREEN(0, 255, 0);

    private final int red;
    private final int green;
    private final int blue;

    Colour(int red, int green, int blue) {
        this.red = red;
        this.green = green;
        this.blue = blue;
    }

    public int brightness() {
        return (red + green + blue) / 3;
    }
}

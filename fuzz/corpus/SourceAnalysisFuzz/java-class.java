package a.b;
import c.D;
/** Doc. */
public abstract class R extends S implements T, U {
  static { n = 0; }
  public native int read(byte[] b) throws IOException;
  private int count = 3;
}

//## modelyard class: K
//: extra
//## modelyard: generated imports
import x.Y;
class K { int k; //: about k
};

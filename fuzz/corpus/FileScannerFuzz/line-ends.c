/* a block comment that runs
over CR LF lines */ "a string \" with a quote
over two lines" 'c' \
// a comment \
continued
//## modelyard: verbatim begin
int kept;
//## modelyard: verbatim end
a::b === c


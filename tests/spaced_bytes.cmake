# spaced_bytes(<hex> <out_var>): hexadecimal digits, as file(READ ... HEX)
# gives them, written as space-separated bytes ("6c 31 20 ..."), so that a
# pattern can only match whole bytes.
function(spaced_bytes hex out_var)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\1 " spaced "${hex}")
  set(${out_var} "${spaced}" PARENT_SCOPE)
endfunction()

# Turns the WHATWG encoding label table (whatwg-encodings.json, copied from the Encoding Standard's
# encodings.json) into a C++ array of {label, encoding name}. Run as: cmake -DINPUT=... -DOUTPUT=... -P
file(READ "${INPUT}" json)
set(rows "")
string(JSON groupCount LENGTH "${json}")
math(EXPR lastGroup "${groupCount} - 1")
foreach(g RANGE ${lastGroup})
  string(JSON encodingCount LENGTH "${json}" ${g} encodings)
  math(EXPR lastEncoding "${encodingCount} - 1")
  foreach(e RANGE ${lastEncoding})
    string(JSON name GET "${json}" ${g} encodings ${e} name)
    string(JSON labelCount LENGTH "${json}" ${g} encodings ${e} labels)
    math(EXPR lastLabel "${labelCount} - 1")
    foreach(l RANGE ${lastLabel})
      string(JSON label GET "${json}" ${g} encodings ${e} labels ${l})
      string(APPEND rows "    {\"${label}\", \"${name}\"},\n")
    endforeach()
  endforeach()
endforeach()
file(WRITE "${OUTPUT}.tmp"
  "// Generated from src/http/whatwg-encodings.json by GenerateEncodingLabels.cmake; do not edit.\n"
  "${rows}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")

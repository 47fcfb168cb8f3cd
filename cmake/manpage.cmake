# cmake -DPROGRAM=exe -DNAME=name -DOUT=page.1 -P manpage.cmake
# A manual page from the program's own --help and --version, so that the two never
# say different things. The usage's first line is the synopsis ("Uso: ..."), its second
# the one-line description; the rest is kept as the program prints it.
foreach(var PROGRAM NAME OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "manpage.cmake: manca -D${var}")
  endif()
endforeach()

function(run_program option result)
  execute_process(COMMAND ${PROGRAM} ${option} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR out STREQUAL "")
    message(FATAL_ERROR "${NAME} ${option}: uscita ${rc}, nessun testo")
  endif()
  set(${result} "${out}" PARENT_SCOPE)
endfunction()

# Text as roff shows it: backslashes and minus signs kept, no line taken for a request.
function(roff_escape text result)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

run_program(--help help)
run_program(--version version)
string(STRIP "${version}" version)

string(REGEX MATCH "^Uso: ([^\n]*)\n([^\n]*)\n(.*)$" matched "${help}")
if(NOT matched)
  message(FATAL_ERROR "${NAME} --help: la prima riga deve essere \"Uso: ...\" e la seconda la descrizione")
endif()
set(synopsis "${CMAKE_MATCH_1}")
set(description "${CMAKE_MATCH_2}")
string(STRIP "${CMAKE_MATCH_3}" body)
roff_escape("${synopsis}" synopsis)
roff_escape("${description}" description)
roff_escape("${body}" body)
roff_escape("${version}" source)
string(TOUPPER "${NAME}" title)

file(WRITE ${OUT}.tmp
".TH ${title} 1 \"\" \"${source}\" \"Quindora\"
.SH NOME
${NAME} \\- ${description}
.SH SINTASSI
.nf
${synopsis}
.fi
.SH DESCRIZIONE
.nf
${body}
.fi
")
file(RENAME ${OUT}.tmp ${OUT})

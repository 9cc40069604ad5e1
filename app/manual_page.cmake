# Makes a program's manual page from its --help text, at build time:
#   cmake -DPROGRAM=path -DNAME=varnel-run -DSUMMARY=text -DVERSION=1.1
#         -DOUTPUT=varnel-run.1 -P manual_page.cmake
# The usage text reads: "usage: " lines and the lines indented under them,
# the synopsis; then lines of text, and options as "  --option ARG   what it
# does" with more of the same indented under it. Text becomes paragraphs,
# options tagged paragraphs.

# A build with AddressSanitizer must not fail here on what Qt's libraries
# keep to the end.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE usage RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT usage MATCHES "^usage: ")
  message(FATAL_ERROR "${PROGRAM} --help gave status ${status} and no usage text")
endif()

# CMake lists split at semicolons and keep brackets together: both stand in
# as control characters until the page is written.
string(ASCII 1 SEMICOLON)
string(ASCII 2 OPEN_BRACKET)
string(ASCII 3 CLOSE_BRACKET)
string(REPLACE ";" "${SEMICOLON}" usage "${usage}")
string(REPLACE "[" "${OPEN_BRACKET}" usage "${usage}")
string(REPLACE "]" "${CLOSE_BRACKET}" usage "${usage}")
string(REPLACE "\\" "\\e" usage "${usage}")
string(REGEX REPLACE "\n$" "" usage "${usage}")
string(REPLACE "\n" ";" lines "${usage}")

# Text as troff reads it: a dash of an option is a minus sign, and a line
# may not start with a control character.
function(troff_text out text)
  string(REGEX REPLACE "(^|[ (])--" "\\1\\\\-\\\\-" text "${text}")
  string(REGEX REPLACE "(^|[ (])-" "\\1\\\\-" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(TOUPPER "${NAME}" title)
string(REPLACE "-" "\\-" name_text "${NAME}")
set(page ".TH ${title} 1 \"\" \"Varnel ${VERSION}\" \"User Commands\"\n")
string(APPEND page ".SH NAME\n${name_text} \\- ${SUMMARY}\n.SH SYNOPSIS\n.nf\n")

set(part synopsis)
set(after_option FALSE)
foreach(line IN LISTS lines)
  if(part STREQUAL synopsis)
    # The lines under the first are indented by the width of "usage: ".
    if(line MATCHES "^usage: (.*)$")
      troff_text(text "${CMAKE_MATCH_1}")
      string(APPEND page "${text}\n")
      continue()
    elseif(line MATCHES "^       (.*)$")
      troff_text(text "${CMAKE_MATCH_1}")
      string(APPEND page "${text}\n")
      continue()
    endif()
    set(part description)
    string(APPEND page ".fi\n.SH DESCRIPTION\n")
  endif()
  if(line STREQUAL "")
    string(APPEND page ".PP\n")
    set(after_option FALSE)
  elseif(line MATCHES "^  (-[-a-z]+)( [A-Za-z,]+)?(  +(.*))?$")
    troff_text(option "${CMAKE_MATCH_1}")
    set(tag "\\fB${option}\\fR")
    if(CMAKE_MATCH_2)
      string(STRIP "${CMAKE_MATCH_2}" argument)
      string(APPEND tag " \\fI${argument}\\fR")
    endif()
    string(APPEND page ".TP\n${tag}\n")
    if(CMAKE_MATCH_4)
      troff_text(text "${CMAKE_MATCH_4}")
      string(APPEND page "${text}\n")
    endif()
    set(after_option TRUE)
  elseif(line MATCHES "^    +(.*)$")
    troff_text(text "${CMAKE_MATCH_1}")
    string(APPEND page "${text}\n")
  else()
    if(after_option)
      string(APPEND page ".PP\n")
      set(after_option FALSE)
    endif()
    troff_text(text "${line}")
    string(APPEND page "${text}\n")
  endif()
endforeach()
if(part STREQUAL synopsis)
  string(APPEND page ".fi\n")
endif()

if(NAME STREQUAL "varnel")
  set(other varnel\\-run)
else()
  set(other varnel)
endif()
string(APPEND page ".SH SEE ALSO\n\\fB${other}\\fR(1)\n")

string(REPLACE "${SEMICOLON}" ";" page "${page}")
string(REPLACE "${OPEN_BRACKET}" "[" page "${page}")
string(REPLACE "${CLOSE_BRACKET}" "]" page "${page}")
file(WRITE ${OUTPUT} "${page}")

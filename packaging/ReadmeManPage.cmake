# Writes a man page whose body is a section of the README, so that the page and the README
# never tell two stories. Run as a script:
#   cmake -DREADME=... -DSECTION=... -DHEADING=... -DTEMPLATE=... -DVERSION=... -DCMARK=...
#         -DOUTPUT=... -P ReadmeManPage.cmake
# The section is the text under "## SECTION" up to the next "## " heading. A table in it becomes
# one subsection per row, titled by the row's first cell; cmark turns the Markdown into roff.
# The template's @VERSION@ and @BODY@ are filled in.

cmake_minimum_required(VERSION 3.25)

file(READ "${README}" readme)
string(FIND "${readme}" "\n## ${SECTION}\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${README} has no section \"${SECTION}\"")
endif()
string(LENGTH "\n## ${SECTION}\n" headingLength)
math(EXPR start "${start} + ${headingLength}")
string(SUBSTRING "${readme}" ${start} -1 section)
string(FIND "${section}" "\n## " end)
if(NOT end EQUAL -1)
  string(SUBSTRING "${section}" 0 ${end} section)
endif()

# The table's header and its separator row go; each row becomes a subsection.
string(REGEX REPLACE "\n\\|[^\n]*\\|\n\\|[-| ]+\\|\n" "\n" section "\n${section}")
string(REGEX REPLACE "\n\\| (`[^`\n]*`) \\| ([^\n]*) \\|" "\n### \\1\n\n\\2\n" section "${section}")
# Pictures are for the README's readers only.
string(REGEX REPLACE "\n!\\[[^\n]*\n" "\n" section "${section}")

get_filename_component(outputName "${OUTPUT}" NAME)
set(markdown "${OUTPUT}.md")
file(WRITE "${markdown}" "# ${HEADING}\n${section}")
execute_process(COMMAND "${CMARK}" --to man "${markdown}" OUTPUT_VARIABLE body RESULT_VARIABLE failed)
file(REMOVE "${markdown}")
if(failed)
  message(FATAL_ERROR "cmark could not convert the README section \"${SECTION}\" for ${outputName}")
endif()

file(READ "${TEMPLATE}" page)
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@BODY@" "${body}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")

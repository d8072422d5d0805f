# cmake -DPAGE=brevant.1 -DOUTPUT=brevant.txt -DGROFF=/usr/bin/groff -P ManualText.cmake
# A manual page as plain text with Windows line ends, for the Windows programs' folder.
execute_process(COMMAND ${GROFF} -man -Tascii -P-cbou -rHY=0 INPUT_FILE ${PAGE} OUTPUT_VARIABLE text
                RESULT_VARIABLE failed)
if(failed OR text STREQUAL "")
  message(FATAL_ERROR "groff could not set ${PAGE} as text")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")

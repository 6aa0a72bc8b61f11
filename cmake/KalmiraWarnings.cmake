# Compiler settings shared by every target of the project. kalmira_warnings
# alone is for what other programs load (the SQLite extension), which must not
# carry the sanitizers' run-time.
add_library(kalmira_warnings INTERFACE)
target_compile_options(kalmira_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(KALMIRA_WERROR)
  target_compile_options(kalmira_warnings INTERFACE -Werror)
endif()

add_library(kalmira_options INTERFACE)
target_link_libraries(kalmira_options INTERFACE kalmira_warnings)
target_compile_definitions(kalmira_options INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
if(KALMIRA_SANITIZE)
  target_compile_options(kalmira_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(kalmira_options INTERFACE -fsanitize=address,undefined)
endif()

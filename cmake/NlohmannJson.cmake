# nlohmann/json (Debian: nlohmann-json3-dev), header-only, as nlohmann_json::nlohmann_json.
# Natively its CMake package; the cross build cannot take the host's /usr/include as a
# whole (its C headers would shadow MinGW's), so the nlohmann folder alone is copied
# into the build tree and used from there.
find_package(nlohmann_json 3 CONFIG QUIET)
if(NOT nlohmann_json_FOUND)
    find_path(GLOSSMILL_NLOHMANN_INCLUDE nlohmann/json.hpp
        PATHS /usr/include /usr/local/include NO_CMAKE_FIND_ROOT_PATH)
    if(NOT GLOSSMILL_NLOHMANN_INCLUDE)
        message(FATAL_ERROR "nlohmann/json.hpp not found: install nlohmann-json3-dev (scripts/setup.sh)")
    endif()
    set(nlohmann_copy ${PROJECT_BINARY_DIR}/third_party/include)
    file(COPY ${GLOSSMILL_NLOHMANN_INCLUDE}/nlohmann DESTINATION ${nlohmann_copy})
    add_library(nlohmann_json_headers INTERFACE)
    target_include_directories(nlohmann_json_headers SYSTEM INTERFACE ${nlohmann_copy})
    add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json_headers)
endif()

# Joins the template sources (SOURCES, in order) into the project file OUT.
set(text "")
foreach(src IN LISTS SOURCES)
  file(READ ${src} part)
  string(APPEND text "${part}")
endforeach()
file(WRITE ${OUT}.tmp "${text}")
file(RENAME ${OUT}.tmp ${OUT})

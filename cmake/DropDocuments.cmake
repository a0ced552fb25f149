# cmake -DFOLDER=<assets copy> -P DropDocuments.cmake: the authors' notes
# (*.md) are for the repository, not for a build's assets.
file(GLOB_RECURSE documents ${FOLDER}/*.md)
if(documents)
  file(REMOVE ${documents})
endif()

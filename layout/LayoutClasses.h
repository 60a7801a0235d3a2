// The stream classes of layouts: the list links, the graphic list, every
// graphic object kind and the picture format are filed with the stream
// class registry, each with the factory of its blank object. The module's
// static initialiser files them; a program whose linker may leave that out
// calls RegisterLayoutStreamClasses at start-up, and calling it again
// changes nothing.
#pragma once

void RegisterLayoutStreamClasses();

#!/bin/sh
# The HP-GL fixtures: lt.hp is one of hp2xx's test plots, copied from
# /usr/share/doc/hp2xx/hp-tests (Debian package hp2xx); the others are
# written here in the commands the filter draws. The tests render each
# with hp2xx (hp2xx -m png) to compare with the filter's metafile.
set -eu
cp /usr/share/doc/hp2xx/hp-tests/lt.hp .
printf 'IN;SP1;PU100,100;PD2100,100,2100,1600,100,1600,100,100;PU600,400;PD1600,1300;PU600,1300;PD1600,400;PU1100,850;CI300;PU3000,300;PD;PR0,1000,800,0,0,-1000;PU;PA3000,2200;PD;PR400,400,400,-400,400,400;PU;\n' > shapes.hpgl
printf 'IN;IP1000,1000,5000,3000;SC0,100,0,50;SP1;PU0,0;PD100,0,100,50,0,50,0,0;PU0,0;PD100,50;PU50,25;CI10;PU;\n' > scaled.hpgl
printf 'IN;SP2;PA0,0;PD1000,0,1000,1000,0,1000,0,0;SP4;PU200,200;PD800,200,800,800,200,800,200,200;SP7;PU400,400;PD600,600;PU;\n' > pens.hpgl
# A plot around its origin, half of it at negative coordinates.
printf 'IN;SP1;PU-800,-600;PD800,-600,800,600,-800,600,-800,-600;PU-800,0;PD800,0;PU0,-600;PD0,600;PU-400,-300;PD400,300;PU;SP0;\n' > negative.hpgl

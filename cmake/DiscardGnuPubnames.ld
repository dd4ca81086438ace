/* Added to the default linker script: the programs and libraries leave out the name tables
   GCC writes beside split debug information. They serve only a linker that builds a gdb
   index, which ours does not; gdb and llvm-symbolizer find names without them. */
SECTIONS
{
  /DISCARD/ : { *(.debug_gnu_pubnames) *(.debug_gnu_pubtypes) }
}
INSERT AFTER .comment;

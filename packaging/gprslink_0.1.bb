# A SAMPLE OpenEmbedded recipe for the gprslink plugins. It is not run by this project's build
# or tests: check it against your layers (the libsigc++ and gettext recipe names, the licence,
# where your host looks for plugins) before you rely on it.
SUMMARY = "GPRS link plugins for the set-top box's GUI host"
DESCRIPTION = "gprs_connect, gprs_disconnect and gprs_demand: connect, disconnect and \
dial-on-demand for the box's GPRS link, with their message catalogues."
# Put the project's licence here, with LIC_FILES_CHKSUM for its licence file.
LICENSE = "CLOSED"

# The release tarball of `make dist`, which writes this recipe beside it with the tarball's
# checksum: the same recipe then always builds the same source. Put the tarball where your
# fetcher finds it, and change the address to that place.
SRC_URI = "https://gprslink.example.org/releases/gprslink-${PV}.tar.gz"
SRC_URI[sha256sum] = "written by make dist"
S = "${WORKDIR}/gprslink-${PV}"

# The cmake class hands the build its toolchain file, so this is a cross build and with it a
# box build; gettext brings msgfmt for the catalogues.
inherit cmake gettext

# The plugins compile against libsigc++ 3's headers for the build machine and link none of it:
# the host process brings the library.
DEPENDS = "libsigc++-3-native"

# Add -DGPRSLINK_TOOLKIT_DIR=... with your host's headers (docs/porting.md). The install step does
# not strip, because packaging strips and keeps the debug information in ${PN}-dbg.
# GPRSLINK_PLUGINDIR is the folder your host loads plugins from.
GPRSLINK_PLUGINDIR ?= "${libdir}/gprslink/plugins"
EXTRA_OECMAKE = " \
    -DGPRSLINK_BUILD_HOST=OFF \
    -DGPRSLINK_BOX=ON \
    -DGPRSLINK_STRIP_ON_INSTALL=OFF \
    -DGPRSLINK_INSTALL_PLUGINDIR=${GPRSLINK_PLUGINDIR} \
    -DGPRSLINK_INSTALL_LOCALEDIR=share/locale \
"

# The .so files are plugins loaded by the host, not libraries to link against: all of them in
# the main package. The catalogues under ${datadir}/locale go to ${PN}-locale-de and
# ${PN}-locale-fr, which the packaging splits off by itself.
FILES:${PN} = "${GPRSLINK_PLUGINDIR}/*.so"
FILES:${PN}-dbg += "${GPRSLINK_PLUGINDIR}/.debug"

# The link scripts are a package of their own, so that a box can keep the scripts it has.
PACKAGES =+ "${PN}-scripts"
FILES:${PN}-scripts = "/var/script /var/etc/gprs.conf"
CONFFILES:${PN}-scripts = "/var/etc/gprs.conf"
RDEPENDS:${PN}-scripts:class-target = "ppp"
do_install:append:class-target() {
    DESTDIR=${D} cmake --install ${B} --component scripts
}
# As packaging/prerm and packaging/postrm do for the .ipk: removal hangs up and disarms dial on
# demand, purge clears what the box made under /var. D is set while an image is built, when no
# link runs.
pkg_prerm:${PN}-scripts() {
    if [ -z "$D" ] && [ "$1" = remove ]; then
        /var/script/gprsdemand_script.sh stop || true
        /var/script/gprs_script.sh stop || true
    fi
}
pkg_postrm:${PN}-scripts() {
    if [ "$1" = purge ]; then
        rm -rf "$D/var/run/gprs"
        rm -f "$D"/var/etc/gprs.* "$D/var/etc/.demandppp"
    fi
}

# For the build machine: the catalogue merge only, for the image step below.
BBCLASSEXTEND = "native"
DEPENDS:class-native = "gettext-native"
do_configure:class-native() {
    :
}
do_compile:class-native() {
    :
}
do_install:class-native() {
    install -D -m 0755 ${S}/po/merge-catalogue.sh ${D}${bindir}/gprslink-merge-catalogue
}

# The plugins look their captions up in the host's own text domain, so the image merges our
# catalogues into the host's; --scripts writes the link scripts' messages in the host's character
# set too. In the image recipe (HOST_DOMAIN: the host's text domain):
#
#   DEPENDS += "gprslink-native gettext-native"
#   ROOTFS_POSTPROCESS_COMMAND += "gprslink_merge_catalogues; "
#   gprslink_merge_catalogues() {
#       for ours in ${IMAGE_ROOTFS}${datadir}/locale/*/LC_MESSAGES/gprslink.mo; do
#           [ -e "$ours" ] || continue
#           host=$(dirname "$ours")/HOST_DOMAIN.mo
#           [ -e "$host" ] || continue
#           lang=$(basename "$(dirname "$(dirname "$ours")")")
#           gprslink-merge-catalogue --scripts ${IMAGE_ROOTFS}/var/script/messages/$lang \
#               "$host" "$ours" "$host"
#       done
#   }
